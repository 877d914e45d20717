#pragma once
// The species items of a settlement's entry note, worked out from the price
// rows of its slaughter lots: Q_CalculaItensNota (one item per species, the
// expenses, ICMS, Funrural and debit occurrences spread over them) and
// Q_CalculaItensNotaValorUnitario (one item per species and unit price).

#include <hostdb/hostdb.h>

#include <QString>
#include <QVariant>

#include <vector>

namespace billing {

// What the items read of the company, the order and the settlement; the
// posting reads it once.
struct ContextoItens {
    QString unidadeNota = QStringLiteral("CB");  // UNIDADE_MEDIDA_NOTA_ENTRADA, NVL 'CB'
    bool porArroba = false;  // the company buys by the arroba
    bool pesoMorto = true;  // the order is bought on dead weight
    bool funruralLivre = false;  // FUNRURAL_LIVRE of the order
    bool imprimeDespesas = false;  // IMPRIME_DESPESAS_ACESSORIAS
    bool ratearIcms = false;  // RATEAR_ICMS_ITENS
    bool somaDevolucao = false;  // SOMA_DEVOLUCAO_NOTA_ENTRADA
    bool pessoaFisica = true;  // a natural-person settlement
    QString regiaoUf;  // CODIGO_REGIAO_UF of the ranch's state
    double valorDevolucao = 0;  // VALOR_DEVOLUCAO_ACERTO of the settlement
};

struct ParametrosItensNota {
    double ID_ACERTO = 0;
    double ID_LOTE_ABATE = 0;  // a lot not yet linked whose rows count as well
    double ALIQUOTA_FUNRURAL = 0;
    int SITUACAO = 0;  // 1 whole lot, 0 partial lot
    int DESTACA_FUNRURAL = 0;
    double DESPESA = 0;
    QString UF;  // the ranch's state
    double ADIANTAMENTO_ICMS = 0;
    double VALOR_OCORRENCIA = 0;
};

struct ItemNota {
    QVariant ESPECIE;  // species key
    QString ESPECIE_GADO;  // its description
    QString UNIDADE_MEDIDA_NOTA_ENTRADA;
    double QUANTIDADE = 0;
    double SUBTOTAL = 0;
    double VALOR_UNITARIO = 0;  // "VALOR UNITARIO"
    qint64 QUANTIDADE_CABECAS = 0;  // grouped items only
};

std::vector<ItemNota> Q_CalculaItensNota(hostdb::Session& session, const ParametrosItensNota& p,
                                         const ContextoItens& ctx);
std::vector<ItemNota> Q_CalculaItensNotaValorUnitario(hostdb::Session& session, double ID_ACERTO, double ID_LOTE_ABATE,
                                                      const ContextoItens& ctx);

// Oracle's TRUNC to `casas` decimals, taken on the shortest decimal form of
// the value.
double Trunca(double valor, int casas);

}  // namespace billing
