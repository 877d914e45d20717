// Kind "DS": the entry note of goods a client returns, with the outgoing
// notes they came with and the returned items.
#include "edoc/nfe/records/saida_nfe.h"
#include "edoc/nfe/records/tipos_nfe.h"

#include <cmath>

namespace nfe::ds {
namespace {

using consulta::linha;
using consulta::linhas;
using consulta::nota;
using consulta::ou;
using consulta::t;
using consulta::v;
using hostdb::Params;


QList<LinhaNFe> cabecalhos(hostdb::Session& s) {
    return consulta::porNota(
        s,
        QStringLiteral(
            "SELECT N.SEQUENCIAL_NOTA_ENTRADA SEQ, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE, N.DATA_EMISSAO, N.DATA_ENTRADA, "
            "N.TOTAL_PRODUTOS, N.DESCONTOS, N.DESPESAS_ACESSORIAS, N.VALOR_TOTAL, N.VALOR_IPI, N.FRETE, N.OBSERVACOES, "
            "N.OBSERVACOES_ADICIONAIS, N.ESPECIE_VOLUMES ESPECIE, N.PESO_LIQUIDO, N.PESO_BRUTO, N.ID_PROPRIEDADE_RURAL, "
            "D.SEQUENCIAL_DEVOLUCAO_CLIENTE, D.TIPO_FRETE, D.SEQUENCIAL_TRANSPORTADORA, (SELECT SUM(I.QUANTIDADE) FROM "
            "KARVO_VEN.DEVOLUCAO_CLIENTE_NOTA DN JOIN KARVO_VEN.DEVOLUCAO_CLIENTE_ITEM I ON I.ID_DEVOLUCAO_CLIENTE_NOTA = "
            "DN.ID_DEVOLUCAO_CLIENTE_NOTA WHERE DN.SEQUENCIAL_DEVOLUCAO_CLIENTE = D.SEQUENCIAL_DEVOLUCAO_CLIENTE) VOLUMES, ") +
            saida::kColunasCliente +
            QStringLiteral(
                " FROM KARVO.CLAUSULA_IN C "
                "JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = C.NUMERO "
                "JOIN KARVO_VEN.DEVOLUCAO_CLIENTE D ON D.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
                "JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = D.SEQUENCIAL_TRANSPORTADORA "
                "JOIN KARVO_VEN.ENTIDADE TE ON TE.ID_ENTIDADE = T.ID_ENTIDADE "
                "JOIN KARVO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = D.CODIGO_CLIENTE "
                "JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = L.ID_ENTIDADE "
                "WHERE C.CHAVE = 1 AND EXISTS (SELECT 1 FROM KARVO_MAT.TRIBUTACAO_ENTRADA X WHERE "
                "X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) ORDER BY N.NOTA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA"),
        [&s](const QVariantMap& n, const consulta::Empresa& e) -> std::optional<LinhaNFe> {
            if (!consulta::cidadeDoCep(s, v(n, "ENT_CEP"))) return std::nullopt;
            LinhaNFe h;
            consulta::identificacaoEntrada(s, h, e, n);
            h.set(QStringLiteral("SEQUENCIAL_DEVOLUCAO_CLIENTE"), t(n, "SEQUENCIAL_DEVOLUCAO_CLIENTE"));
            h.set(QStringLiteral("CLIENTE_UF"), t(n, "CLI_UF"));
            h.set(QStringLiteral("CLIENTE_JURIDICA"), t(n, "TIPO_ENTIDADE") == u"J" ? t(n, "CLI_CNPJ") : QString());
            saida::destinatarioCliente(s, h, n, e, false);
            consulta::totaisEntrada(s, h, n, e, false);
            saida::transporteEVolumes(s, h, n, e, false);
            h.set(QStringLiteral("infCpl"), fmt::branco(fmt::semQuebras(t(n, "OBSERVACOES_ADICIONAIS")).trimmed()));
            return h;
        });
}

QList<LinhaNFe> itens(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    const bool recupera = consulta::recuperaIpi(s);
    const bool baseNota =
        s.scalar(QStringLiteral("SELECT KARVO_MAT.F_BASE_ICMS(:n) FROM DUAL"), nota(seq)).toDouble() != 0;
    QList<LinhaNFe> out;
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT I.*, I.VALOR_IPI VIPI, I.BASE_CALCULO_IPI VBCIPI, I.ALIQUOTA_IPI PIPI, I.BASE_CALCULO_PIS VBCPIS, "
                 "I.ALIQUOTA_PIS PPIS, I.VALOR_PIS VPIS, I.BASE_CALCULO_COFINS VBCCOFINS, I.ALIQUOTA_COFINS PCOFINS, "
                 "I.VALOR_COFINS VCOFINS, P.CODIGO_PRODUTO, P.DESCRICAO, P.CODIGO_UNIDADE_MEDIDA UNIDADE_PRODUTO FROM "
                 "KARVO_VEN.DEVOLUCAO_CLIENTE_NOTA DN JOIN KARVO_VEN.DEVOLUCAO_CLIENTE_ITEM I ON I.ID_DEVOLUCAO_CLIENTE_NOTA = "
                 "DN.ID_DEVOLUCAO_CLIENTE_NOTA JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                 "WHERE DN.SEQUENCIAL_DEVOLUCAO_CLIENTE = :d ORDER BY I.ID_DEVOLUCAO_CLIENTE_ITEM"),
             {{QStringLiteral("d"), h[QStringLiteral("SEQUENCIAL_DEVOLUCAO_CLIENTE")]}})) {
        LinhaNFe& item = consulta::novoItem(out);
        const double total = std::round(v(r, "PESO").toDouble() * v(r, "VALOR_UNITARIO").toDouble() * 100.0 + 1e-7) /
                             100.0;
        consulta::produto(item, t(r, "CODIGO_PRODUTO"), t(r, "DESCRICAO"), QString(),
                          fmt::inteiro(v(r, "CODIGO_NATUREZA_OPERACAO")), t(r, "UNIDADE_PRODUTO"), v(r, "PESO"),
                          v(r, "PESO"), v(r, "VALOR_UNITARIO"), total);
        consulta::situacoes(item, v(r, "SITUACAO_TRIBUTARIA_ICMS"), v(r, "SITUACAO_TRIBUTARIA_IPI"),
                            v(r, "SITUACAO_TRIBUTARIA_PIS"), v(r, "SITUACAO_TRIBUTARIA_COFINS"), recupera);
        saida::icmsDevolucao(item, r, baseNota);
        saida::contribuicoes(item, r);
        item.set(QStringLiteral("qBCProd"), fmt::quantidade(v(r, "PESO")));
        item.set(QStringLiteral("qBCProd_COFINS"), fmt::quantidade(v(r, "QUANTIDADE")));
    }
    return out;
}

// The outgoing notes the goods came with: the client's number for a company,
// else the company's.
QList<LinhaNFe> referenciadas(hostdb::Session& s, const LinhaNFe& h) {
    QList<LinhaNFe> out;
    for (QVariantMap r : linhas(
             s,
             QStringLiteral(
                 "SELECT (SELECT MAX(F.CHAVE_ACESSO_NFE) FROM KARVO_NFE.NOTA_FISCAL F WHERE F.SEQUENCIAL_NOTA_SAIDA = "
                 "R.SEQUENCIAL_NOTA_SAIDA) CHAVE, M.UF, R.DATA_EMISSAO, R.SERIE, R.NOTA_SAIDA NUMERO, M.CGC CNPJ "
                 "FROM KARVO_VEN.DEVOLUCAO_CLIENTE_NOTA DN JOIN KARVO_MAT.NOTA_SAIDA R ON R.SEQUENCIAL_NOTA_SAIDA = "
                 "DN.SEQUENCIAL_NOTA_SAIDA JOIN KARVO_FIS.EMPRESA M ON M.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
                 "WHERE DN.SEQUENCIAL_DEVOLUCAO_CLIENTE = :d ORDER BY DN.ID_DEVOLUCAO_CLIENTE_NOTA"),
             {{QStringLiteral("d"), h[QStringLiteral("SEQUENCIAL_DEVOLUCAO_CLIENTE")]}})) {
        if (h.contem(QStringLiteral("CLIENTE_JURIDICA")) && !h[QStringLiteral("CLIENTE_JURIDICA")].trimmed().isEmpty())
            r.insert(QStringLiteral("CNPJ"), h[QStringLiteral("CLIENTE_JURIDICA")]);
        out << saida::referencia(s, r, QStringLiteral("D"), true);
    }
    return out;
}

// The ICMS group rules of the outgoing notes the goods came with.
QString extras(hostdb::Session& s, const LinhaNFe& h) {
    QString out;
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT R.SEQUENCIAL_NOTA_SAIDA, R.SEQUENCIAL_CATEGORIA_PEDIDO FROM KARVO_VEN.DEVOLUCAO_CLIENTE_NOTA DN "
                 "JOIN KARVO_MAT.NOTA_SAIDA R ON R.SEQUENCIAL_NOTA_SAIDA = DN.SEQUENCIAL_NOTA_SAIDA WHERE "
                 "DN.SEQUENCIAL_DEVOLUCAO_CLIENTE = :d ORDER BY DN.ID_DEVOLUCAO_CLIENTE_NOTA"),
             {{QStringLiteral("d"), h[QStringLiteral("SEQUENCIAL_DEVOLUCAO_CLIENTE")]}}))
        out += saida::extrasGrupoIcms(
            s, v(r, "SEQUENCIAL_NOTA_SAIDA"), v(r, "SEQUENCIAL_CATEGORIA_PEDIDO"), h[QStringLiteral("CLIENTE_UF")],
            QStringLiteral(
                "SELECT SEQUENCIAL_PRODUTO FROM KARVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :n"));
    return out;
}

}  // namespace

const ConsultasTipo consultas{cabecalhos, itens, referenciadas, extras};

}  // namespace nfe::ds
