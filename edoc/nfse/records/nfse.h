#pragma once
// The service invoice (NFS-e) as the tab and its work read it: the ticked
// notes, the layout of the company's city, the tab's list and its columns.

#include "edoc/cte/records/cte.h"
#include "framework/forms/grid_columns.h"

#include <QString>

#include <span>
#include <stdexcept>
#include <vector>

namespace hostdb {
class Session;
}

namespace edoc::nfse {

using CorLog = edoc::cte::CorLog;
using LogNFSe = edoc::cte::LogCTe;

class ErroNFSe : public std::runtime_error {
public:
    explicit ErroNFSe(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// One ticked note as the operations read it.
struct NFSeSelecionada {
    double id_nota_fiscal = 0;
    QString numero;
    QString serie;
    QString situacao;
    QString nome_dest;
    double id_entidade_dest = 0;
};

// The company's city takes the layout of its own ("QUARVEL" in any case).
bool layoutQuarvel(const QString& cidade);

// Q_NFSe: the notes of the selection key in the parameter `id_nota_fiscal`.
QString sqlNFSe();
std::span<const fw::GridColumn> colunasNFSe();

// The notes of selection key 1, in the order of the selected-notes query.
std::vector<NFSeSelecionada> lerSelecao(hostdb::Session& s);

}  // namespace edoc::nfse
