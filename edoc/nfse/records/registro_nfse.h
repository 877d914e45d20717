#pragma once
// The RPS text record of one service note: the manager's generic layout
// or the layout of a company in Quarvel, from the tag queries,
// with the printer and e-mail lines; stored in the note's ARQUIVO_TX2.

#include "edoc/shared/gerenciador_edoc.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TQuery;

namespace hostdb {
class Session;
}

namespace edoc::nfse {

// Q_TagsNFSe, Q_TagsNFSeQuarvel, Q_ItensNFSeQuarvel, Q_FaturaNFSe and
// Q_DadosImpressaoNFSe.
QString sqlTagsNFSe();
QString sqlTagsNFSeQuarvel();
QString sqlItensNFSeQuarvel();
QString sqlFaturaNFSe();
QString sqlDadosImpressaoNFSe();

// The printer line's rule over the user's print preference: no row, or 0,
// none; 1 with the printer list on its first entry (the manager console's
// "Impressora Padrão eDoc"), none; the component console, which has no list
// (`primeiraDaLista` null), none for 0 and 1; any other value the line.
// "IMPRESSORA=" and the printer, never for a blank printer.
QString linhaImpressoraTX2(bool temPreferencia, int utilizaImpressaoEdoc, const QString& impressora,
                           const bool* primeiraDaLista);

// The e-mail lines: billing ('FA') addresses of the destination entity, the
// carrier's entity's as blind copies, each list joined with ";".
void adicionarEmailsNFSe(hostdb::Session& s, TNFe& nfe);

class RegistroNFSe {
public:
    // `impressora`: the console's printer line (empty: none).
    RegistroNFSe(hostdb::Session& s, std::function<QString()> impressora);
    ~RegistroNFSe();

    // Builds the record of `nfe.id_nota` into `nfe.NFe` for the company's
    // city, then stores its text in the note's row (a failure of that
    // update is ignored). A tag query's database error propagates.
    void gerarNFSe(TNFe& nfe, const QString& cidade);
    void adicionarImpressoraTX2(TNFe& nfe);

    TQuery *Q_TagsNFSe, *Q_TagsNFSeQuarvel, *Q_ItensNFSeQuarvel, *Q_FaturaNFSe, *Q_DadosImpressaoNFSe;

private:
    hostdb::Session& s_;
    std::function<QString()> impressora_;
    std::unique_ptr<TQuery> tags_, tagsQuarvel_, itens_, faturas_, dados_;
};

}  // namespace edoc::nfse
