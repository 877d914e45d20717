#pragma once
// Figures of the settlement statements, without widgets: the lots a statement
// covers, the advance, a lot's funrural and state funds, the rancher's
// e-mail recipients, and every figure of the statement by weight class.

#include "purchase/orders/settlement_reports/parametros_acerto.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace hostdb {
class Session;
}

namespace purchase::acerto {

// The statement's lots: those of the order listed under key 1 of
// KARVO.CLAUSULA_IN when `filtraLote`, else all of them; each once, by id.
std::vector<QVariant> lotesSelecionados(hostdb::Session& s, const QVariant& ordem, bool filtraLote);

// The typed advance, else the sum of the advances of the order's settlements
// that are not cancelled (0 without any).
double adiantamento(hostdb::Session& s, const ParametrosAcerto& p);

// The recipients of the rancher's mail: the entity's E_MAIL trimmed followed
// by ";", then its e-mails of type 'PE' joined by ";"; empty without any.
QString emailsPecuarista(hostdb::Session& s, const QVariant& idEntidade);

// Σ net weight × unit price (÷ 15 per arroba) of the lot's price rows of the
// order's weight kind with heads.
double valorLote(hostdb::Session& s, const QVariant& lote);

// Whether the lot belongs to settlements that are not cancelled and carry a
// funrural value.
bool temFunruralAcerto(hostdb::Session& s, const QVariant& lote);

// The lot's share of its settlements' funrural: round(lot value × the
// settlement's rate / 100, 2) each; `comDiferenca` gives the settlement's
// smallest lot the difference between the settlement's value and the shares.
double funruralAcertoLote(hostdb::Session& s, const QVariant& lote, bool comDiferenca);

// A lot's state funds. Before the order has a settlement that is not
// cancelled they come from the price table of the ranch's state when
// `pautaAntesDoAcerto` (else 0); afterwards from the species items of the
// lot's settlement notes (`somenteNotasValidas`: notes not in situation 'C'
// or 'R').
struct FundosLote {
    double fundepec = 0, fundeinfra = 0, fundesa = 0;
};
FundosLote fundosLote(hostdb::Session& s, const QVariant& lote, bool pautaAntesDoAcerto, bool somenteNotasValidas);

// Every figure of the statement by weight class over the selected lots.
struct ValoresAcertoA {
    bool arroba = false;
    double QUANTIDADE_TOTAL = 0, PESO_LIQUIDO_TOTAL = 0, TOTAL_GERAL = 0, VALOR_UNITARIO_MEDIO = 0;
    double DESPESAS = 0, VALOR_ADIANTAMENTO = 0;
    double FUNRURAL_LOTES = 0, DESCONTO_TFSA = 0, VALOR_FUNRURAL = 0;  // VALOR_FUNRURAL = lots + TFSA
    double VALOR_FUNDEPEC = 0, VALOR_FUNDESA = 0, VALOR_FUNDEINFRA = 0;
    double VALOR_IRRF = 0, VALOR_CSLL = 0;
    double PERC_BONUS_FIDELIDADE = 0, PERC_BONUS_UE = 0, PERC_BONUS_QUALIDADE = 0;
    double BONUS_FIDELIDADE = 0, BONUS_UE = 0, BONUS_QUALIDADE = 0;
    double VALOR_COMISSAO = 0, VALOR_FRETE = 0, VALOR_GTA = 0;
    double VALOR_TOTAL_GERAL = 0;
    QVariant ID_LOTE_ABATE, DATA_INICIO;
    QString NUMERO_LOTE, OBSERVACOES_ACERTO, E_MAIL_PECUARISTA;
    bool IMPRIME_INSS = false, PROGRAMA_BONUS = false;
};
ValoresAcertoA valoresAcertoA(hostdb::Session& s, const ParametrosAcerto& p);

}  // namespace purchase::acerto
