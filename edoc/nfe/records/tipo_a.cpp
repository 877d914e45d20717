// Kind "A": the manual outgoing note, with its own items, discount rows and
// payment condition; it may complete another note or return cattle of
// settlements.
#include "edoc/nfe/records/saida_nfe.h"
#include "edoc/nfe/records/tipos_nfe.h"

#include <cmath>

namespace nfe::a {
namespace {

using consulta::linha;
using consulta::linhas;
using consulta::nota;
using consulta::ou;
using consulta::t;
using consulta::v;
using hostdb::Params;


// The tab removal runs on the result of fmt::semQuebras. The infCpl text of the header goes
// through here, while item descriptions use fmt::semQuebras alone.
QString semQuebrasNemTabs(const QString& x) { return fmt::semQuebras(x).remove(QLatin1Char('\t')); }

// Reads the notes whose keys stand in KARVO.CLAUSULA_IN under CHAVE = 1, so that table must be
// filled first. Category, client and entity are inner joins: a note lacking one of them gives no
// header. The payment condition is optional. Discount rows are summed in a subquery, so a note
// with several of them still comes out once, and one with none gets 0.
QList<LinhaNFe> cabecalhos(hostdb::Session& s) {
    return consulta::porNota(
        s,
        QStringLiteral(
            "SELECT N.SEQUENCIAL_NOTA_SAIDA SEQ, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.DATA_SAIDA, "
            "N.TOTAL_PRODUTOS, N.DESPESAS_ACESSORIAS, N.VALOR_TOTAL, N.VALOR_IPI, N.FRETE, N.TIPO_FRETE, N.OBSERVACOES, "
            "N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, N.SEQUENCIAL_TRANSPORTADORA, N.PLACA_VEICULO PLACA, N.UF_PLACA UFPLACA, "
            "N.QUANTIDADE_VOLUMES VOLUMES, N.ESPECIE_VOLUMES ESPECIE, N.MARCA, N.PESO_LIQUIDO, N.PESO_BRUTO, N.ID_PROPRIEDADE_RURAL, "
            "N.SEQUENCIAL_CATEGORIA_PEDIDO, K.NOTA_COMPLEMENTO, CP.TIPO_CONDICAO, (SELECT NVL(SUM(D.VALOR), 0) FROM "
            "KARVO_MAT.NOTA_SAIDA_DESCONTO D WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) DESCONTOS, ") +
            saida::kColunasCliente +
            QStringLiteral(
                " FROM KARVO.CLAUSULA_IN C "
                "JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = C.NUMERO "
                "JOIN KARVO_VEN.CATEGORIA_PEDIDO K ON K.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO "
                "JOIN KARVO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
                "JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = L.ID_ENTIDADE "
                "LEFT JOIN KARVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = N.SEQUENCIAL_CONDICAO_PAGAMENTO "
                "WHERE C.CHAVE = 1"),
        [&s](const QVariantMap& n, const consulta::Empresa& e) -> std::optional<LinhaNFe> {
            // Only the existence of the city matters here. A client postal code without a city
            // yields no record for the note, before any field is set.
            if (!consulta::cidadeDoCep(s, v(n, "ENT_CEP"))) return std::nullopt;
            const QVariant seq = v(n, "SEQ");
            LinhaNFe h;
            consulta::identificacao(s, h, e, seq, QStringLiteral("S"), v(n, "NOTA_SAIDA"), v(n, "SERIE"),
                                    v(n, "DATA_EMISSAO"), v(n, "DATA_SAIDA"), QStringLiteral("1"));
            // The category and the client's state are kept in the header for extras, which gets
            // only the header and not this row.
            h.set(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), t(n, "SEQUENCIAL_CATEGORIA_PEDIDO"));
            h.set(QStringLiteral("CLIENTE_UF"), t(n, "CLI_UF"));
            consulta::naturezaOperacao(s, h, seq, true);
            // A note without a payment condition has a null TIPO_CONDICAO from the left join and
            // gets "0".
            h.set(QStringLiteral("indPag"), ou(t(n, "TIPO_CONDICAO"), QStringLiteral("0")));
            // In the NF-e layout finNFe 2 marks a complementary note. A null NOTA_COMPLEMENTO
            // converts to 0 and leaves finNFe untouched here.
            if (v(n, "NOTA_COMPLEMENTO").toInt() == 1) h.set(QStringLiteral("finNFe"), QStringLiteral("2"));
            consulta::emitente(s, h, e, true);
            // Must come before transporteEVolumes, which takes the recipient from h when the
            // carrier has no registration number.
            saida::destinatarioCliente(s, h, n, e, true);
            saida::totais(s, h, n, e, v(n, "DESCONTOS"));
            saida::transporteEVolumes(s, h, n, e);
            // The text is built in the order freight, body, additional, and each part present ends
            // with ". ". The freight part needs a positive value and a parameter other than 0;
            // when the parameter is missing, the default 1 shows it.
            QString inf;
            if (fmt::positivo(v(n, "FRETE")) &&
                e.parametros.value(QStringLiteral("EXIBE_VALOR_FRETE_NFE"), 1).toInt() != 0)
                inf += QStringLiteral("Vlr frete: ") + fmt::moeda(v(n, "FRETE")) + QStringLiteral(". ");
            if (!t(n, "OBSERVACOES_CORPO").isEmpty()) inf += t(n, "OBSERVACOES_CORPO") + QStringLiteral(". ");
            if (!t(n, "OBSERVACOES_ADICIONAIS").isEmpty()) inf += t(n, "OBSERVACOES_ADICIONAIS") + QStringLiteral(". ");
            h.set(QStringLiteral("infCpl"), fmt::branco(semQuebrasNemTabs(inf)));
            return h;
        });
}

// Gives one record per ITEM_NOTA_SERVICO row, in key order. The left joins keep items that have no
// product or no fiscal classification. The column aliases of the query are the names
// saida::contribuicoes reads, so they must stay as they are.
QList<LinhaNFe> itens(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    const bool recupera = consulta::recuperaIpi(s);
    // False when the function returns null or 0. Each item's vBC is then written as 0, while pICMS
    // and vICMS still come from the row.
    const bool baseNota = s.scalar(QStringLiteral("SELECT KARVO_FIS.BASE_ICMS(:n) FROM DUAL"), nota(seq)).toDouble() !=
                          0;
    // In the NF-e layout tpAmb 1 is production. Any other content, an empty one included, counts
    // as homologation here.
    const bool homologacao = h[QStringLiteral("tpAmb")] != u"1";
    // Serves only as a product code for items without one: nature 5102 gives "CFOP5102", and a
    // note without a nature gives "CFOP0". The CFOP of the item itself comes from its own row.
    const QString natureza = ou(
        fmt::inteiro(s.scalar(QStringLiteral("SELECT KARVO_VEN.CODIGO_NATUREZA(:n) FROM DUAL"), nota(seq))).trimmed(),
        QStringLiteral("0"));
    QList<LinhaNFe> out;
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT I.*, I.IPI_VALOR VIPI, I.BASE_CALCULO_IPI VBCIPI, I.IPI PIPI, I.BASE_CALCULO_PIS VBCPIS, "
                 "I.ALIQUOTA_PERCENTUAL_PIS PPIS, I.VALOR_PIS_NFE VPIS, I.BASE_CALCULO_COFINS VBCCOFINS, "
                 "I.ALIQUOTA_PERCENTUAL_COFINS PCOFINS, I.VALOR_COFINS_NFE VCOFINS, P.CODIGO_UNIDADE_MEDIDA UNIDADE_PRODUTO, NVL(C.CODIGO_CLASSIFICACAO, I.CODIGO_NCM) NCM "
                 "FROM KARVO_MAT.ITEM_NOTA_SERVICO I LEFT JOIN KARVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = "
                 "I.CODIGO_PRODUTO LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = "
                 "P.ID_CLASSIFICACAO_FISCAL WHERE I.SEQUENCIAL_NOTA_SAIDA = :n ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO"),
             nota(seq))) {
        // The reference is used within one pass of the loop only, because appending to a QList can
        // move its elements.
        LinhaNFe& item = consulta::novoItem(out);
        // The product's unit wins over the one on the item, and "UN" stands in when both are
        // empty.
        const QString unidade = ou(ou(t(r, "UNIDADE_PRODUTO"), t(r, "CODIGO_UNIDADE_MEDIDA")), QStringLiteral("UN"));
        const bool quilo = unidade == u"KG";
        // Items in KG are billed by weight: QUANTIDADE 10 with PESO 4500 at 8.50 gives 4500 as
        // quantity and 38250.00 as total. The description still shows "(10)".
        const QVariant quantidade = quilo ? v(r, "PESO") : v(r, "QUANTIDADE");
        // Rounds to cents. The 1e-7 lifts products that binary floating point leaves just under
        // half a cent: 1 x 1.005 x 100 is 100.49999999999999, which would round to 1.00 but
        // becomes 1.01.
        const double total = std::round(quantidade.toDouble() * v(r, "VALOR_UNITARIO").toDouble() * 100.0 + 1e-7) /
                             100.0;
        // The limit of 120 characters applies to the description and the count in parentheses
        // together. The same quantity is passed twice, so both quantity fields of the item agree.
        consulta::produto(
            item, ou(t(r, "CODIGO_PRODUTO"), QStringLiteral("CFOP") + natureza),
            fmt::semQuebras(t(r, "DESCRICAO") + QStringLiteral(" (") + v(r, "QUANTIDADE").toString() + QLatin1Char(')'))
                .left(120),
            consulta::ncm(v(r, "NCM")), fmt::inteiro(v(r, "CODIGO_NATUREZA_OPERACAO")), unidade, quantidade, quantidade,
            v(r, "VALOR_UNITARIO"), total);
        if (fmt::positivo(v(r, "DESCONTO_VALOR")))
            item.set(QStringLiteral("vDesc"), fmt::valor(v(r, "DESCONTO_VALOR")));
        consulta::situacoes(item, v(r, "SITUACAO_TRIBUTARIA_ICMS"), v(r, "SITUACAO_TRIBUTARIA_IPI"),
                            v(r, "SITUACAO_TRIBUTARIA_PIS"), v(r, "SITUACAO_TRIBUTARIA_COFINS"), recupera);
        // In the NF-e layout modality 3 is the value of the operation; it is the default for items
        // that store none.
        item.set(QStringLiteral("modBC"), ou(fmt::inteiro(v(r, "MODALIDADE_ICMS")).trimmed(), QStringLiteral("3")));
        item.set(QStringLiteral("vBC"), fmt::valor(baseNota ? v(r, "BASE_CALCULO_ICMS") : QVariant(0)));
        item.set(QStringLiteral("pICMS"), fmt::taxa(v(r, "ICMS")));
        item.set(QStringLiteral("vICMS"), fmt::valor(v(r, "VALOR_ICMS_NFE")));
        const QVariant reducaoSt = v(r, "REDUCAO_BASE_ICMS_ST");
        saida::substituicaoEReducao(item, v(r, "MODALIDADE_ICMS_ST"), v(r, "BASE_CALCULO_ICMS_ST"),
                                    v(r, "ALIQUOTA_ICMS_ST"), v(r, "VALOR_ICMS_ST"),
                                    reducaoSt.isNull() ? QVariant(0) : reducaoSt, v(r, "REDUCAO_BASE_ICMS").toDouble(),
                                    homologacao);
        saida::contribuicoes(item, r);
        item.set(QStringLiteral("qBCProd"), fmt::quantidade(quantidade));
        item.set(QStringLiteral("qBCProd_COFINS"), fmt::quantidade(quantidade));
    }
    return out;
}

// The note it completes (type "C"), then the entry notes of the settlements
// whose cattle it returns (type "D").
QList<LinhaNFe> referenciadas(hostdb::Session& s, const LinhaNFe& h) {
    // Both queries bind the same note key. The first is all inner joins, so a note with no
    // ID_NOTA_FISCAL_REFERENCIA adds nothing. UF and CNPJ are those of this note's own company.
    const Params p = nota(h[QStringLiteral("SEQUENCIAL")]);
    QList<LinhaNFe> out;
    for (const QVariantMap& r :
         linhas(s,
                QStringLiteral(
                    "SELECT F.CHAVE_ACESSO_NFE CHAVE, E.UF, R.DATA_EMISSAO, R.SERIE, R.NOTA_SAIDA NUMERO, E.CGC CNPJ "
                    "FROM KARVO_MAT.NOTA_SAIDA N JOIN KARVO_NFE.NOTA_FISCAL F ON F.ID_NOTA_FISCAL = "
                    "N.ID_NOTA_FISCAL_REFERENCIA JOIN KARVO_MAT.NOTA_SAIDA R ON R.SEQUENCIAL_NOTA_SAIDA = "
                    "F.SEQUENCIAL_NOTA_SAIDA JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                    "WHERE N.SEQUENCIAL_NOTA_SAIDA = :n"),
                p))
        out << saida::referencia(s, r, QStringLiteral("C"), true);
    // The settlement's own return entry note is preferred; without one, the lowest entry note
    // linked with TIPO_NOTA 'F' is used. With links 70 and 85 and no return entry, 70 is
    // referenced. MAX keeps the key to one value, null when the entry note has no NOTA_FISCAL row.
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT (SELECT MAX(F.CHAVE_ACESSO_NFE) FROM KARVO_NFE.NOTA_FISCAL F WHERE F.SEQUENCIAL_NOTA = "
                 "R.SEQUENCIAL_NOTA_ENTRADA) CHAVE, E.UF, R.DATA_EMISSAO, R.SERIE, R.NOTA_ENTRADA NUMERO, E.CGC CNPJ "
                 "FROM KARVO_PEC.ACERTO A JOIN KARVO_MAT.NOTA_ENTRADA R ON R.SEQUENCIAL_NOTA_ENTRADA = "
                 "NVL(A.SEQ_NOTA_ENTRADA_DEVOLUCAO, (SELECT MIN(L.SEQUENCIAL_NOTA_ENTRADA) FROM "
                 "KARVO_PEC.ACERTO_NOTA_FISCAL L WHERE L.ID_ACERTO = A.ID_ACERTO AND L.TIPO_NOTA = 'F')) "
                 "JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = A.SEQ_NOTA_SAIDA_DEVOLUCAO "
                 "JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                 "WHERE A.SEQ_NOTA_SAIDA_DEVOLUCAO = :n ORDER BY R.NOTA_ENTRADA"),
             p))
        out << saida::referencia(s, r, QStringLiteral("D"), true);
    return out;
}

// Relies on the category and CLIENTE_UF that cabecalhos stored in the header. The item subquery
// must keep the bind name :n, and it leaves out items without a registered product.
QString extras(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    return saida::extrasTributos(s, seq, h[QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")]) +
           saida::extrasGrupoIcms(s, seq, h[QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")],
                                  h[QStringLiteral("CLIENTE_UF")],
                                  QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO FROM KARVO_MAT.ITEM_NOTA_SERVICO I JOIN "
                                                 "KARVO_VEN.PRODUTO P ON P.CODIGO_PRODUTO = I.CODIGO_PRODUTO WHERE "
                                                 "I.SEQUENCIAL_NOTA_SAIDA = :n"));
}

}  // namespace

// The initialisers are positional, so their order must follow that of ConsultasTipo.
const ConsultasTipo consultas{cabecalhos, itens, referenciadas, extras};

}  // namespace nfe::a
