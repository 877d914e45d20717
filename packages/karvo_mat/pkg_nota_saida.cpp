// KARVO_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA(note): the receivable
// titles of a manual note. Rule: one title per instalment of the note's
// payment condition (KARVO_VEN.PARCELA_CONDICAO, by its days), due on the
// emission date plus the days; the total is split to the cent and the rest
// falls on the last; each title is issued on the note's date, of origin 'F'
// (an invoiced note's), carries the note's key and is linked to it. Its bank
// is the one of the note's collection species, its account the account of
// that bank homologated for the species (the lowest), else the bank's default
// account, else the lowest account of that bank; all of the note's company
// or of none.
// KARVO_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO(mode, note): the ICMS
// of an outgoing note's items and the note's ICMS totals. Rule: every item's
// base is its total less REDUCAO_BASE_ICMS percent, its ICMS the base at its
// ICMS rate, ROUND(…, 2); the note takes the sums. The mode is accepted and
// not read (1 is the only one callers pass).
// KARVO_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE(note, material, link):
// what is left of a batch-formation remittance for export. Rule: the
// quantity of the material on the note's e-document items (by their
// products' material), less the quantities of export links to that note
// (KARVO_MAT.ITEM_NOTA_EXPORTACAO) whose outgoing note is printed ('I'),
// leaving out the link `link` (0: none).
// KARVO_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA(note): the divergences of a
// manual note before it is closed. Rule: the note's rows of
// KARVO_MAT.NOTA_SAIDA_DIVERGENCIA are replaced by one row each for: no
// client; a products total other than the sum of the items' gross amounts,
// their totals before their discounts (when the note has items; VALOR_A the
// note's, VALOR_B the items'); each item without
// nature of operation or ICMS situation. The titles are not looked at. The
// caller commits.
#include "package_args.h"
#include "registro.h"

#include <vector>

namespace hostdb {
namespace {

QVariant atualizarItemNotaServico(CallContext& c) {
    const Params nota{{"NOTA", packages::numberArg(c.arg(1))}};
    c.session.execute(
        "UPDATE KARVO_MAT.ITEM_NOTA_SERVICO SET "
        "BASE_CALCULO_ICMS = ROUND(NVL(VALOR_TOTAL, 0) * (100 - NVL(REDUCAO_BASE_ICMS, 0)) / 100, 2), "
        "VALOR_ICMS_NFE = ROUND(ROUND(NVL(VALOR_TOTAL, 0) * (100 - NVL(REDUCAO_BASE_ICMS, 0)) / 100, 2) "
        "* NVL(ICMS, 0) / 100, 2) WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
        nota);
    c.session.execute(
        "UPDATE KARVO_MAT.NOTA_SAIDA SET "
        "BASE_ICMS = (SELECT NVL(SUM(BASE_CALCULO_ICMS), 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
        "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA AND NVL(ICMS, 0) > 0), "
        "VALOR_ICMS = (SELECT NVL(SUM(VALOR_ICMS_NFE), 0) FROM KARVO_MAT.ITEM_NOTA_SERVICO "
        "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA) WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
        nota);
    return {};
}

QVariant saldoProdutoNsExpLote(CallContext& c) {
    const Params p{{"NOTA", packages::numberArg(c.arg(0))},
                   {"MATERIAL", packages::numberArg(c.arg(1))},
                   {"LINK", packages::numberArg(c.arg(2))}};
    const double remetido = c.session
                                .scalar("SELECT NVL(SUM(I.QUANTIDADE), 0) FROM KARVO_MAT.NOTA_SAIDA NS, KARVO_NFE.ITEM_NOTA I, "
                                        "KARVO_VEN.PRODUTO P WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA "
                                        "AND I.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND P.CODIGO_PRODUTO = I.CODIGO_PRODUTO "
                                        "AND P.CODIGO_MATERIAL = :MATERIAL",
                                        {p[0], p[1]})
                                .toDouble();
    const double exportado =
        c.session
            .scalar("SELECT NVL(SUM(E.QUANTIDADE_EXPORTADA), 0) FROM KARVO_MAT.ITEM_NOTA_EXPORTACAO E, "
                    "KARVO_MAT.ITEM_NOTA_SERVICO S, KARVO_MAT.NOTA_SAIDA X WHERE E.SEQUENCIAL_NOTA_SAIDA = :NOTA "
                    "AND E.CODIGO_MATERIAL = :MATERIAL AND E.ID_ITEM_NOTA_EXPORTACAO <> NVL(:LINK, 0) "
                    "AND S.SEQUENCIAL_ITEM_NOTA_SERVICO = E.SEQUENCIAL_ITEM_NOTA_SERVICO "
                    "AND X.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA AND X.SITUACAO = 'I'",
                    p)
            .toDouble();
    return remetido - exportado;
}

QVariant gerarTituloNotaSaidaAvulsa(CallContext& c) {
    const Params nota{{"NOTA", packages::numberArg(c.arg(0))}};
    auto n = c.session.prepare(
        "SELECT CODIGO_EMPRESA, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, NVL(VALOR_TOTAL, 0), DATA_EMISSAO, "
        "CODIGO_INDICE, SEQUENCIAL_CONDICAO_PAGAMENTO, NOTA_SAIDA FROM KARVO_MAT.NOTA_SAIDA "
        "WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA");
    n->bind("NOTA", nota[0].second);
    n->execute();
    if (!n->next()) return {};
    std::vector<QVariant> nv;
    for (int i = 0; i < 8; ++i) nv.push_back(n->value(i));
    auto p = c.session.prepare("SELECT QUANTIDADE_DIAS FROM KARVO_VEN.PARCELA_CONDICAO "
                               "WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C ORDER BY QUANTIDADE_DIAS, SEQUENCIAL_PARCELA_CONDICAO");
    p->bind("C", nv[6]);
    p->execute();
    std::vector<int> dias;
    while (p->next()) dias.push_back(p->value(0).toInt());
    if (dias.empty()) return {};
    QVariant banco, conta;
    {
        auto e = c.session.prepare(
            "SELECT E.CODIGO_BANCO, NVL((SELECT MIN(H.SEQUENCIAL_CONTA_CORRENTE) FROM KARVO_FIN.HOMOLOGACAO_BOLETO H, "
            "KARVO_FIN.CONTA_CORRENTE C WHERE H.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA "
            "AND C.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE AND C.CODIGO_BANCO = E.CODIGO_BANCO "
            "AND NVL(C.CODIGO_EMPRESA, :EMP) = :EMP), NVL((SELECT C.SEQUENCIAL_CONTA_CORRENTE FROM "
            "KARVO_FIN.CONTA_CORRENTE C WHERE C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE "
            "AND NVL(C.CODIGO_EMPRESA, :EMP) = :EMP), (SELECT MIN(C.SEQUENCIAL_CONTA_CORRENTE) FROM "
            "KARVO_FIN.CONTA_CORRENTE C WHERE C.CODIGO_BANCO = E.CODIGO_BANCO AND NVL(C.CODIGO_EMPRESA, :EMP) = :EMP))) "
            "FROM KARVO_FIN.ESPECIE_COBRANCA E LEFT JOIN KARVO_FIN.BANCO B ON B.CODIGO_BANCO = E.CODIGO_BANCO "
            "WHERE E.ID_ESPECIE_COBRANCA = :S AND E.CODIGO_BANCO IS NOT NULL");
        e->bind("S", nv[2]);
        e->bind("EMP", nv[0]);
        e->execute();
        if (e->next()) {
            banco = e->value(0);
            conta = e->value(1);
        }
    }
    const qint64 total = qRound64(nv[3].toDouble() * 100);
    const qint64 parte = total / qint64(dias.size());
    for (size_t i = 0; i < dias.size(); ++i) {
        const qint64 centavos = i + 1 == dias.size() ? total - parte * qint64(dias.size() - 1) : parte;
        const QVariant titulo = c.session.scalar("SELECT KARVO_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL");
        c.session.execute(
            "INSERT INTO KARVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "ID_ESPECIE_COBRANCA, VALOR, VALOR_RECEBIDO, NUMERO_TITULO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
            "CODIGO_INDICE, DATA_EMISSAO, ORIGEM, SEQUENCIAL_NOTA_SAIDA, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) "
            "VALUES (:T, :E, :C, :B, :V, 0, :N, :D + :DIAS, :D + :DIAS, :I, :D, 'F', :NOTA, :BANCO, :CONTA)",
            {{"T", titulo}, {"E", nv[0]}, {"C", nv[1]}, {"B", nv[2]}, {"V", double(centavos) / 100},
             {"N", QStringLiteral("%1/%2").arg(nv[7].toString()).arg(i + 1)}, {"D", nv[4]}, {"DIAS", dias[i]},
             {"I", nv[5]}, {"NOTA", nota[0].second}, {"BANCO", banco}, {"CONTA", conta}});
        c.session.execute("INSERT INTO KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                          "SEQUENCIAL_NOTA_SAIDA) VALUES (:T, :NOTA)",
                          {{"T", titulo}, {"NOTA", nota[0].second}});
    }
    return {};
}

QVariant validarNotaAvulsa(CallContext& c) {
    Session& s = c.session;
    const QVariant nota = packages::numberArg(c.arg(0));
    s.execute("DELETE FROM KARVO_MAT.NOTA_SAIDA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
    auto diverge = [&](const QString& descricao, const QVariant& a, const QVariant& b) {
        s.execute("INSERT INTO KARVO_MAT.NOTA_SAIDA_DIVERGENCIA (ID_NOTA_SAIDA_DIVERGENCIA, SEQUENCIAL_NOTA_SAIDA, "
                  "DESCRICAO, VALOR_A, VALOR_B) VALUES (KARVO_MAT.SQ_NOTA_SAIDA_DIVERGENCIA.NEXTVAL, :N, :D, :A, :B)",
                  {{"N", nota}, {"D", descricao}, {"A", a}, {"B", b}});
    };
    auto n = s.prepare("SELECT CODIGO_CLIENTE, NVL(TOTAL_PRODUTOS, 0), "
                       "(SELECT COUNT(*) FROM KARVO_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = :N), "
                       "(SELECT NVL(SUM(ROUND(NVL(I.VALOR_TOTAL, 0) + NVL(I.DESCONTO_VALOR, 0), 2)), 0) "
                       "   FROM KARVO_MAT.ITEM_NOTA_SERVICO I "
                       "  WHERE I.SEQUENCIAL_NOTA_SAIDA = :N) "
                       "FROM KARVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N");
    n->bind("N", nota);
    n->execute();
    if (!n->next()) return {};
    const QVariant cliente = n->value(0);
    const double total = n->value(1).toDouble(), soma = n->value(3).toDouble();
    const int itens = n->value(2).toInt();
    n.reset();
    if (cliente.isNull()) diverge(QString::fromUtf8("Cliente não informado"), {}, {});
    if (itens > 0 && qRound64(total * 100) != qRound64(soma * 100))
        diverge(QString::fromUtf8("Total dos produtos difere da soma dos itens"), total, soma);
    auto q = s.prepare("SELECT ROW_NUMBER() OVER (ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO), "
                       "TRIM(CODIGO_NATUREZA_OPERACAO), TRIM(CODIGO_SITUACAO_TRIBUTARIA) "
                       "FROM KARVO_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = :N "
                       "ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO");
    q->bind("N", nota);
    q->execute();
    QStringList faltas;
    while (q->next()) {
        QStringList falta;
        if (q->value(1).isNull()) falta << QString::fromUtf8("natureza de operação");
        if (q->value(2).isNull()) falta << QString::fromUtf8("situação tributária");
        if (!falta.isEmpty())
            faltas << QString::fromUtf8("Item %1 sem %2").arg(q->value(0).toInt()).arg(falta.join(QStringLiteral(" e ")));
    }
    q.reset();
    for (const QString& f : faltas) diverge(f, {}, {});
    return {};
}

}  // namespace

namespace packages::karvo_mat {

void registraPkgNotaSaida() {
    const Routine rotinas[] = {
        {"KARVO_MAT.PKG_NOTA_SAIDA.ATUALIZAR_ITEM_NOTA_SERVICO", false, 2, 2, {}, atualizarItemNotaServico},
        {"KARVO_MAT.PKG_NOTA_SAIDA.GERAR_TITULO_NOTA_SAIDA_AVULSA", false, 1, 1, {}, gerarTituloNotaSaidaAvulsa},
        {"KARVO_MAT.PKG_NOTA_SAIDA.SALDO_PRODUTO_NS_EXP_LOTE", true, 3, 3, {}, saldoProdutoNsExpLote},
        {"KARVO_MAT.PKG_NOTA_SAIDA.VALIDAR_NOTA_AVULSA", false, 1, 1, {}, validarNotaAvulsa},
    };
    registra(__FILE__, rotinas);
}

}  // namespace packages::karvo_mat
}  // namespace hostdb
