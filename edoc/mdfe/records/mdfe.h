#pragma once
// The cargo manifest (MDF-e) being built or sent, and the log its work writes to.

#include "edoc/cte/records/cte.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

struct TMDFe {
    int id_mdfe = 0;
    QStringList MDFe;  // the TX2 lines, once built
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};

namespace edoc::mdfe {

using CorLog = edoc::cte::CorLog;
using LogMDFe = edoc::cte::LogCTe;

class ErroMDFe : public std::runtime_error {
public:
    explicit ErroMDFe(const QString& m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromUtf8(what()); }
};

// One ticked MDF-e as the operations read it.
struct MDFeSelecionado {
    double id_mdfe = 0;
    QString numero;
    QString situacao;
    QString chave_acesso;
    double sequencial_romaneio = 0;
};

}  // namespace edoc::mdfe
