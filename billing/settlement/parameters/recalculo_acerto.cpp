/*
 * Recomputes a settlement's gross, net, FUNRURAL and advance values from database rows and the
 * caller's input, and refuses advances that do not fit. recalcula only reads: it adds the dialog's
 * amounts to those already on the row, has CalculaSubTotal value the lot, then runs the checks.
 * gravaRecalculo copies an accepted result into the row being edited, so it comes after recalcula
 * and only when calculou is true. The reimbursement pair works on the order's work table: one
 * function reads the title balances, the other stores them per title.
 */
#include "billing/settlement/parameters/recalculo_acerto.h"

#include "billing/posting/acerto_valores.h"
#include "billing/posting/valorizacao_acerto.h"

#include <data/data.h>


namespace billing::parametros {
namespace {

double num(const QVariant& v) { return billing::numero(v); }

QString valor(double v) { return adiantamentos::textoValor(v); }

// Starts with the parenthesis that closes the last amount, so each message must end with an open
// "(" and its value before this is appended.
const QString kFecho = QStringLiteral(")! Ajuste a coluna \"Valor\" em Adiantamentos - Nota Fiscal de Entrada");

// The lot the sub-total starts from: the header's, else one of the settlement's.
double loteDoAcerto(hostdb::Session& s, const EntradaRecalculo& e) {
    // With several lots on the settlement, the lowest lot number is taken.
    if (e.numero_lote > 0) return e.numero_lote;
    return num(s.scalar("SELECT MIN(ID_LOTE_ABATE) FROM KARVO_PEC.ACERTO_LOTE WHERE ID_ACERTO = :A",
                        {{"A", e.id_acerto}}));
}

// Reaches the state through the property's postal code and that code's city. These are inner
// joins, so a property whose postal code is not registered yields no row.
QString ufDaPropriedade(hostdb::Session& s, const QVariant& propriedade) {
    return s
        .scalar("SELECT CI.UF FROM KARVO_PEC.PROPRIEDADE_RURAL P, KARVO_FIN.CEP CE, KARVO_FIN.CIDADE CI "
                "WHERE P.ID_PROPRIEDADE_RURAL = :P AND CE.CEP = P.CEP AND CI.CODIGO_CIDADE = CE.CODIGO_CIDADE",
                {{"P", propriedade}})
        .toString();
}

}  // namespace

double valorAdiantamentoNotaFiscalPessoaJuridica(hostdb::Session& s, const QVariant& nota, const QVariant& idAcerto) {
    // A Null or 0 note drops the note filter, so the sum covers the advances of every note of the
    // settlement.
    const bool todas = nota.isNull() || num(nota) == 0;
    return num(s.scalar(
        QStringLiteral("SELECT SUM(AN.VALOR) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN "
                       "WHERE AN.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NF.SEQUENCIAL_NOTA_ENTRADA "
                       "FROM KARVO_PEC.ACERTO_NOTA_FISCAL NF WHERE NF.ID_ACERTO = :A)%1")
            .arg(todas ? QString() : QStringLiteral(" AND AN.SEQUENCIAL_NOTA_ENTRADA = :N")),
        {{"A", idAcerto}, {"N", nota}}));
}

QString msgAdiantamentoMaiorQueBruto(double adiantamento, double despesa, double bruto) {
    QString m = QString::fromUtf8("Operação não permitida! O Valor do Adiantamento (") + valor(adiantamento);
    // The expense is named only when there is one. Each piece closes the parenthesis opened by the
    // piece before it, so the order of the pieces matters.
    if (despesa != 0) m += QStringLiteral(") mais o Valor das Despesas (") + valor(despesa);
    return m + QString::fromUtf8(") é maior que o Valor Bruto do Acerto (") + valor(bruto) + kFecho;
}

QString msgAdiantamentoMaiorQueNota(double pj, double nota) {
    return QString::fromUtf8("Operação não permitida! O Valor do Adiantamento (") + valor(pj) +
           QString::fromUtf8(") é maior que o Valor da Nota Fiscal Pessoa Jurídica (") + valor(nota) + kFecho;
}

QString msgAdiantamentoMaiorQueNotaOuLiquido(double pj, double nota, double liquido) {
    return QString::fromUtf8("Operação não permitida! O Valor do Adiantamento (") + valor(pj) +
           QString::fromUtf8(") é maior que o Valor da Nota Fiscal Pessoa Jurídica (") + valor(nota) +
           QStringLiteral(") e/ou maior que o valor liquido do Acerto (") + valor(liquido) + kFecho;
}

// The checks come last and throw, so the caller gets either a result that passed them or no result
// at all.
Recalculo recalcula(hostdb::Session& s, const EntradaRecalculo& e) {
    Recalculo r;
    const bool real = e.modo == QLatin1String("R");
    // What the settlement deducts already: the regular one its notes' links,
    // the real one its own advance.
    const double vinculado =
        real ? e.valor_adiantamento_real : adiantamentos::adiantamentosVinculados(s, e.id_acerto);
    // The row's expense is included, so the result replaces VALOR_DESPESAS instead of being added
    // to it.
    r.despesa = e.valor_despesas + e.despesa;
    // What is linked beyond the row's purchase advance counts as ICMS. With 500 linked, 300 of it
    // purchase, and 50 ICMS plus 100 purchase from the dialog, icms is 250 and compra 400. Their
    // sum, 650, is the linked 500 plus the dialog's 150.
    r.icms = e.adiantamento_icms + (vinculado - e.adiantamento_compra);
    r.compra = e.adiantamento_compra_dialogo + e.adiantamento_compra;
    // Freight is the ICMS above the origin ICMS, and needs both to be positive. ICMS 250 against
    // origin 200 gives 50; ICMS 150 gives 0.
    if (!real) {
        r.frete = r.icms <= 0 || e.icms_origem <= 0 ? 0 : std::max(0.0, r.icms - e.icms_origem);
    }
    // For these settlements the limit is checked against the current note, so pj joins the
    // dialog's purchase advance with what that note already carries. Otherwise pj stays 0.
    if (e.acerto_pessoa_juridica == 1)
        r.pj = e.adiantamento_compra_dialogo + valorAdiantamentoNotaFiscalPessoaJuridica(s, e.nota_entrada, e.id_acerto);
    // The sums above are already filled here while gross, net and FUNRURAL are still 0, so writing
    // this result would clear them on the row. Callers must test calculou first.
    if (r.despesa + r.compra + r.icms <= 0) return r;
    r.calculou = true;

    const double lote = loteDoAcerto(s, e);
    r.uf = ufDaPropriedade(s, e.id_propriedade_rural);
    r.quantidade_item = QuantidadeItens(s, num(e.id_acerto), lote);
    r.funrural_livre = int(num(s.scalar(
        "SELECT NVL(FUNRURAL_LIVRE, 0) FROM KARVO_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
        {{"O", e.id_ordem_compra_gado}})));
    const ParametrosValorizacao par = LeParametrosValorizacao(s, e.codigo_empresa, num(e.id_ordem_compra_gado));

    EntradaSubTotal st;
    st.codigo_empresa = e.codigo_empresa;
    st.id_acerto = num(e.id_acerto);
    st.id_lote_abate = lote;
    // An order marked FUNRURAL-free zeroes the rate for the regular settlement only; the real one
    // keeps the rate of its row.
    st.aliquota = !real && r.funrural_livre != 0 ? 0 : e.aliquota_funrural;
    st.situacao = 1;
    st.despesa = r.despesa;
    st.uf = r.uf;
    // Origin plus freight gives the larger of the two when both are positive: 200 and 250 pass
    // 250, while 200 and 150 pass 200.
    st.adiantamento_icms = real ? r.icms : e.icms_origem + r.frete;
    st.quantidade_item = r.quantidade_item;
    st.valor_incentivo = e.valor_incentivo;
    st.agrupar_itens_valor_unitario = par.agrupar_itens_valor_unitario;
    st.imprime_despesas_acessorias = par.imprime_despesas_acessorias;
    st.acerto_pessoa_juridica = e.acerto_pessoa_juridica;
    st.soma_devolucao_nota_entrada = par.soma_devolucao_nota_entrada;
    const SubTotalAcerto sub = CalculaSubTotal(s, st);
    double bruto = sub.SUBTOTAL_NOTA;
    if (r.icms == 0) bruto += e.icms_origem;
    r.bruto = Arredonda(2, bruto);
    r.funrural = Arredonda(2, sub.FUNRURAL);

    const bool imprime = par.imprime_despesas_acessorias == 1;
    // The net starts from the rounded gross, so it agrees with the gross that is stored.
    double liquido = r.bruto - r.compra;
    // A negative ICMS is left out for the regular settlement, since subtracting it would raise the
    // net.
    if (imprime && (real || r.icms > 0)) liquido -= r.icms;
    // Deducted whole or not at all: with 100 left, a value of 120 is skipped and the net cannot
    // turn negative here. The real settlement never takes it.
    if (!real && e.ressarcimento_automatico != QLatin1String("N") && e.V_Valor_Fundesa > 0 &&
        e.V_Valor_Fundesa <= liquido)
        liquido -= e.V_Valor_Fundesa;
    r.liquido = Arredonda(2, liquido);
    // Each advance counts once: what is linked already and what the dialog adds.
    r.valor_adiantamento = Arredonda(2, real ? r.compra + r.icms : r.compra + std::max(0.0, r.icms));

    // The advances must fit the settlement.
    const double adiantamento = r.compra + r.icms;
    // Equal amounts pass. With the flag at 1 the note's value is the limit, and for the regular
    // settlement also the net stored on the row before this recalculation. Otherwise the gross
    // must cover both advances; the expense added to both sides in "C" cancels out apart from
    // rounding.
    if (e.acerto_pessoa_juridica == 1) {
        if (e.valor_nota < r.pj) throw Recusa(msgAdiantamentoMaiorQueNota(r.pj, e.valor_nota).toStdString());
        if (!real && e.valor_liquido < r.pj)
            throw Recusa(msgAdiantamentoMaiorQueNotaOuLiquido(r.pj, e.valor_nota, e.valor_liquido).toStdString());
    } else if (real ? r.bruto < adiantamento
                    : Arredonda(2, r.bruto + r.despesa) < Arredonda(2, adiantamento + r.despesa)) {
        throw Recusa(msgAdiantamentoMaiorQueBruto(adiantamento, r.despesa, r.bruto).toStdString());
    }
    return r;
}

Ressarcimento ressarcimentoTrabalho(hostdb::Session& s, const QVariant& ordem, const QVariant& fornecedor,
                                    const QVariant& empresa) {
    QString disponiveis = adiantamentos::sqlDisponiveis();
    // The list becomes a subquery sorted by balance outside, so its own ordering is cut off. This
    // relies on ORDER BY being its last clause.
    disponiveis.truncate(disponiveis.lastIndexOf(QLatin1String("ORDER BY")));
    auto q = s.prepare(
        QStringLiteral("SELECT D.SEQUENCIAL_TITULO_PAGAR, D.\"Valor\" - D.RESSARCIMENTO_ABERTO FROM (%1) D "
                       "WHERE D.SEQUENCIAL_TITULO_PAGAR IN (SELECT T.SEQUENCIAL_TITULO_PAGAR "
                       "FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T WHERE T.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO) "
                       "AND D.\"Valor\" - D.RESSARCIMENTO_ABERTO > 0 ORDER BY 2")
            .arg(disponiveis));
    q->bind("ID_ORDEM_COMPRA_GADO", ordem);
    // Supplier and company are parameters of the embedded list; the outer query names only the
    // order.
    q->bind("CODIGO_FORNECEDOR", fornecedor);
    q->bind("CODIGO_EMPRESA", empresa);
    q->execute();
    Ressarcimento r;
    while (q->next()) {
        // Each balance is rounded before it is summed, so the total equals the amounts stored per
        // title. A value of 1000 with 250 open gives 750.
        const double v = Arredonda(2, num(q->value(1)));
        r.titulos.push_back({q->value(0), v});
        r.total += v;
    }
    r.total = Arredonda(2, r.total);
    return r;
}

// Titles without a positive balance are not in the list, so their work rows keep the
// VALOR_RESSARCIMENTO they had.
void distribuiRessarcimento(hostdb::Session& s, const QVariant& ordem, const Ressarcimento& r) {
    for (const Ressarcimento::Titulo& t : r.titulos)
        s.execute(
            "UPDATE KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA SET VALOR_RESSARCIMENTO = :V "
            "WHERE ID_ORDEM_COMPRA_GADO = :O AND SEQUENCIAL_TITULO_PAGAR = :T",
            {{"V", t.valor}, {"O", ordem}, {"T", t.sequencial}});
}

// The row must already be in edit mode, and posting it is left to the caller.
void gravaRecalculo(TQuery* a, const QString& modo, const Recalculo& r, double reembolso) {
    auto put = [a](const char* campo, const QVariant& v) { a->FieldByName(QString::fromLatin1(campo))->setValue(v); };
    put("VALOR_BRUTO", r.bruto);
    put("VALOR_ADIANTAMENTO", r.valor_adiantamento);
    put("VALOR_LIQUIDO", r.liquido);
    put("VALOR_DESPESAS", Arredonda(2, r.despesa));
    put("VALOR_FUNRURAL", r.funrural);
    put("ADIANTAMENTO_COMPRA", Arredonda(2, r.compra));
    // Freight, reimbursement and the FUNRURAL rate are written for the regular settlement only.
    if (modo == QLatin1String("R")) return;
    put("ICMS_ORIGEM_FRETE", Arredonda(2, r.frete));
    put("VALOR_RESSARCIMENTO", Arredonda(2, reembolso));
    if (r.funrural_livre == 1) put("ALIQUOTA_FUNRURAL", 0);
}

// A link is matched by its advance id; one without an id falls back to the payable title. The
// commitment code must agree too, with Null counting as 0 so that two missing codes match.
double valorLancado(hostdb::Session& s, const QVariant& ordem, const QVariant& nota) {
    if (nota.isNull()) return 0;
    return num(s.scalar(
        "SELECT SUM(AN.VALOR) FROM KARVO_PEC.ADIANTAMENTO_NOTA_ENTRADA AN, KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A "
        "WHERE A.ID_ORDEM_COMPRA_GADO = :O AND AN.SEQUENCIAL_NOTA_ENTRADA = :N "
        "AND NVL(AN.CODIGO_EMPENHO, 0) = NVL(A.CODIGO_EMPENHO, 0) "
        "AND (AN.ID_ADIANTAMENTO_COMPRA_GADO = A.ID_ADIANTAMENTO_COMPRA_GADO "
        "OR (AN.ID_ADIANTAMENTO_COMPRA_GADO IS NULL AND AN.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR))",
        {{"O", ordem}, {"N", nota}}));
}

bool acertoEncerrado(hostdb::Session& s, const QVariant& idAcerto) {
    // A Null ENCERRADO counts as open.
    return num(s.scalar("SELECT NVL(ENCERRADO, 0) FROM KARVO_PEC.ACERTO WHERE ID_ACERTO = :A", {{"A", idAcerto}})) != 0;
}

// The work row's own TITULO_PAGAR tells which key ID_ADIANTAMENTO_COMPRA_GADO holds: a title
// number when 1, otherwise an advance id. The returned TITULO_PAGAR is a new value: 1 for
// FINANCEIRO rows or when a purchase advance with a title matches that key. Rows without a
// commitment stay, with a Null "Empenho"; code 42 shows as 00000042 and its description.
QString sqlTrabalhoCabecalho() {
    return QStringLiteral(
        "SELECT /*PRG# 3321*/ T.CODIGO_EMPENHO, T.VALOR,\n"
        "       CASE WHEN EM.CODIGO_EMPENHO IS NULL THEN NULL ELSE LPAD(EM.CODIGO_EMPENHO, 8, '0') || ' ' || EM.DESCRICAO END \"Empenho\",\n"
        "       T.TIPO, T.ID_ADIANTAMENTO_COMPRA_GADO,\n"
        "       CASE WHEN T.TIPO = 'FINANCEIRO' THEN 1\n"
        "            WHEN EXISTS (SELECT 1 FROM KARVO_PEC.ADIANTAMENTO_COMPRA_GADO A\n"
        "                          WHERE A.SEQUENCIAL_TITULO_PAGAR IS NOT NULL\n"
        "                            AND T.ID_ADIANTAMENTO_COMPRA_GADO = CASE WHEN NVL(T.TITULO_PAGAR, 0) = 1\n"
        "                                THEN A.SEQUENCIAL_TITULO_PAGAR ELSE A.ID_ADIANTAMENTO_COMPRA_GADO END) THEN 1\n"
        "            ELSE 0 END TITULO_PAGAR,\n"
        "       NVL(T.VALOR_RESSARCIMENTO, 0) VALOR_RESSARCIMENTO\n"
        "  FROM KARVO_PEC.TEMP_ADIANTAMENTO_NOTA_ENTRADA T\n"
        "  LEFT OUTER JOIN KARVO_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO\n"
        " WHERE T.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
}

}  // namespace billing::parametros
