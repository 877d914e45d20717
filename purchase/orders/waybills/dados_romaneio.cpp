/*
 * Creates the queries of a weighing waybill on one database and reopens them for a lot. The
 * constructor sets names, database and SQL but opens nothing; reading starts when a caller asks
 * for a lot, the weighings or a total. Those methods go through one helper that closes the query,
 * fills its parameters and opens it again. Totals are limited by primeira_cabeca and
 * ultima_cabeca, which start at 0, so a caller has to set both before asking for a total.
 */
#include "purchase/orders/waybills/dados_romaneio.h"

#include "purchase/orders/waybills/romaneio_pesagem_sql.h"

#include <data/data.h>

namespace purchase::waybills {

TQuery* novaConsulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QString::fromLatin1(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

// A name the text lacks is skipped without an error, so abreTotal can hand the same four values to
// whichever totals query it receives. A misspelt name is skipped just as quietly.
void reabre(TQuery* q, std::initializer_list<std::pair<const char*, QVariant>> params) {
    q->Close();
    for (const auto& [nome, valor] : params)
        if (TParam* p = q->Params().FindParam(QString::fromLatin1(nome))) p->setValue(valor);
    q->Open();
}

DadosRomaneio::DadosRomaneio(QObject* owner, bool pesagensInteiras) : QObject(owner) {
    setObjectName(QStringLiteral("DadosRomaneio"));
    namespace s = purchase::sql::romaneio;
    Q_PesagemCarcaca = novaConsulta(this, "Q_PesagemCarcaca", QString::fromUtf8(s::kPesagemCarcaca));
    // Starts without SQL because its text depends on the layout; abrePrincipal has to supply it
    // before the first open.
    Q_Principal = novaConsulta(this, "Q_Principal", QString());
    Q_Totalizacao = novaConsulta(this, "Q_Totalizacao", QString::fromUtf8(s::kTotalizacao));
    Q_TotalEspecie = novaConsulta(this, "Q_TotalEspecie", QString::fromUtf8(s::kTotalEspecie));
    Q_CalcTotalClassif = novaConsulta(this, "Q_CalcTotalClassif", QString::fromUtf8(s::kCalcTotalClassif));
    // Both branches create the same three queries under the same names, so readers of the totals
    // need not know which way of counting was chosen.
    if (pesagensInteiras) {
        const QString inteira = QString::fromUtf8(s::kTotalPorPesagem);
        Q_TotalTipificacao = novaConsulta(this, "Q_TotalTipificacao",
                                          inteira.arg("ID_TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO",
                                                      "KARVO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO"));
        Q_TotalQualidade = novaConsulta(this, "Q_TotalQualidade",
                                        inteira.arg("ID_QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA",
                                                    "KARVO_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA"));
        Q_TotalLayout_D = novaConsulta(this, "Q_TotalLayout_D", QString::fromUtf8(s::kTotalLayoutDPorPesagem));
        return;
    }
    const QString metade = QString::fromUtf8(s::kTotalPorMetade);
    Q_TotalTipificacao = novaConsulta(this, "Q_TotalTipificacao",
                                      metade.arg("ID_TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO_B", "ID_TIPIFICACAO_GADO",
                                                 "KARVO_PEC.TIPIFICACAO_GADO", "ID_TIPIFICACAO_GADO"));
    Q_TotalQualidade = novaConsulta(this, "Q_TotalQualidade",
                                    metade.arg("ID_QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA_B", "ID_QUALIDADE_CARCACA",
                                               "KARVO_PEC.QUALIDADE_CARCACA", "ID_QUALIDADE_CARCACA"));
    Q_TotalLayout_D = novaConsulta(this, "Q_TotalLayout_D", QString::fromUtf8(s::kTotalLayoutD));
}

void DadosRomaneio::abreLote(const QVariant& idLote) { reabre(Q_PesagemCarcaca, {{"ID_LOTE_ABATE", idLote}}); }

void DadosRomaneio::abrePrincipal(const QVariant& idLote, bool layoutI) {
    Q_Principal->Close();
    const QString sql = QString::fromUtf8(purchase::sql::romaneio::kPrincipal);
    Q_Principal->SQL().setText(layoutI ? sql.arg("JOIN", "RA.SEQUENCIA", "0") : sql.arg("LEFT JOIN", "0", "RA.SEQUENCIA"));
    reabre(Q_Principal, {{"ID_LOTE_ABATE", idLote}});
}

void DadosRomaneio::abreTotal(TQuery* q, const QVariant& idLote, const QVariant& especie) {
    reabre(q, {{"ID_LOTE_ABATE", idLote}, {"ID_ESPECIE_GADO", especie}, {"PRIMEIRA_CABECA", primeira_cabeca},
               {"ULTIMA_CABECA", ultima_cabeca}});
}

}  // namespace purchase::waybills
