// Kind "F": the outgoing note of a shipment, with the product items of its
// sales order, its delivery place and its instalments.
#include "edoc/nfe/records/saida_nfe.h"
#include "edoc/nfe/records/tipos_nfe.h"

#include <cmath>

namespace nfe::f {
namespace {

using consulta::linha;
using consulta::linhas;
using consulta::nota;
using consulta::ou;
using consulta::t;
using consulta::v;
using hostdb::Params;


// Rounds to cents with halves going away from zero. The 1e-7 nudge, applied at cent scale and in
// the direction of the sign, makes up for binary fractions that fall just short of a half: 1.005 *
// 100 gives 100.49999999999999, the nudge lifts it past 100.5, and the result is 1.01 instead of
// 1.00. The negative branch mirrors this, so -1.005 gives -1.01.
double arredonda(double x) { return std::round(x * 100.0 + (x >= 0 ? 1e-7 : -1e-7)) / 100.0; }

// Fills the "entr" fields from the delivery place of the sales order. It reads CNPJdest back from
// h, so cabecalhos has to call it after the recipient step.
void entrega(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n) {
    // The city is a LEFT JOIN, so a place without a known city still gives a row, with the CID_
    // columns null and the city fields blank.
    const auto l = linha(
        s,
        QStringLiteral("SELECT L.*, C.NOME CID_NOME, C.UF CID_UF, C.CODIGO_MUNICIPIO_IBGE CID_IBGE FROM "
                       "KARVO_FIN.LOCAL_ENTREGA L LEFT JOIN KARVO_FIN.CIDADE C ON C.CODIGO_CIDADE = "
                       "L.CODIGO_CIDADE WHERE L.SEQUENCIAL_LOCAL_ENTREGA = :l"),
        {{QStringLiteral("l"), v(n, "SEQUENCIAL_LOCAL_ENTREGA")}});
    // Without a delivery place, as for a note without an order, none of the "entr" fields is set
    // on h at all, which differs from setting them blank.
    if (!l) return;
    const bool estrangeiro = saida::clienteEstrangeiro(n);
    h.set(QStringLiteral("sequencial_local_entrega"), t(*l, "SEQUENCIAL_LOCAL_ENTREGA"));
    h.set(QStringLiteral("CNPJentr"), h[QStringLiteral("CNPJdest")]);
    h.set(QStringLiteral("xLgrentr"), fmt::branco(t(*l, "ENDERECO")));
    h.set(QStringLiteral("nroentr"), fmt::branco(t(*l, "NUMERO")));
    h.set(QStringLiteral("xCplentr"), QStringLiteral(" "));
    h.set(QStringLiteral("xBairroentr"), fmt::branco(t(*l, "BAIRRO")));
    // For a foreign client the municipality code, city name and state are fixed values, whatever
    // city the delivery place has. The street, number and district still come from the place.
    h.set(QStringLiteral("cMunentr"), estrangeiro ? QStringLiteral("9999999") : fmt::branco(v(*l, "CID_IBGE")));
    h.set(QStringLiteral("xMunentr"),
          estrangeiro ? QStringLiteral("Exterior") : fmt::branco(consulta::initcap(t(*l, "CID_NOME"))));
    h.set(QStringLiteral("UFentr"), estrangeiro ? QStringLiteral("EX") : fmt::branco(t(*l, "CID_UF")));
}

// Builds the free text for infCpl as a run of sentences, each closed by ". " so that the next can
// be appended without a test. Sentences whose source is empty are left out, except the Romaneio
// one, which is appended unconditionally. The line-break handling runs once at the end, so it also
// covers the observations typed by users.
QString informacoes(hostdb::Session& s, const QVariantMap& n, const consulta::Empresa& e) {
    const QVariantMap& p = e.parametros;
    QString inf;
    // The registration is reduced to digits and padded on the left to 14, because the lookup
    // compares for equality: a value that lost its leading zero and has 13 digits gets it back
    // before it is bound to :c.
    const QString cnpj =
        fmt::digitos(e.empresa.value(QStringLiteral("CGC")).toString()).rightJustified(14, QLatin1Char('0'));
    const auto produtor = linha(
        s, QStringLiteral("SELECT NOME_PRODUTOR FROM KARVO_NFE.EMPRESA_TEXTO_PRODUTOR WHERE CNPJ = :c"),
        {{QStringLiteral("c"), cnpj}});
    // Needs both the producer row and the company's SIF. An empty producer name falls back to the
    // company's own RAZAO_SOCIAL.
    if (produtor && !t(e.empresa, "SIF").isEmpty())
        inf += QStringLiteral("MERCADORIA PRODUZIDA POR ") +
               ou(t(*produtor, "NOME_PRODUTOR"), t(e.empresa, "RAZAO_SOCIAL")) + QStringLiteral(" SIF ") +
               t(e.empresa, "SIF") + QStringLiteral(". ");
    if (saida::clienteEstrangeiro(n))
        inf += QStringLiteral("País destino: ") + t(n, "PAIS_NOME") + QStringLiteral(". ");
    inf += QStringLiteral("Romaneio: ") + t(n, "SEQUENCIAL_ROMANEIO") + QStringLiteral(". ");
    if (!t(n, "NUMERO_PEDIDO").isEmpty())
        inf += QStringLiteral("Nro pedido: ") + t(n, "NUMERO_PEDIDO") + QStringLiteral(". ");
    if (!t(n, "ORDEM_CARREGAMENTO").isEmpty())
        inf += QStringLiteral("Seq.: ") + t(n, "ORDEM_CARREGAMENTO") + QStringLiteral(". ");
    if (!t(n, "MOTORISTA").isEmpty()) inf += QStringLiteral("Motorista: ") + t(n, "MOTORISTA") + QStringLiteral(". ");
    if (fmt::positivo(v(n, "FRETE"))) {
        // The default of 1 applies when the parameter is absent from the map, so the freight is
        // shown unless switched off. A parameter that is present but null converts to 0 and hides
        // it.
        if (p.value(QStringLiteral("EXIBE_VALOR_FRETE_NFE"), 1).toInt() == 1)
            inf += QStringLiteral("Valor frete: ") + fmt::moeda(v(n, "FRETE")) + QStringLiteral(". ");
        // Independent of the sentence above: either, both or neither may appear. The freight
        // itself is the base, so a freight of 500 at a rate of 12 gives an ICMS of 500 * 12 / 100
        // = 60.
        if (p.value(QStringLiteral("IMPRIME_ICMS_FRETE_NOTA")).toInt() == 1)
            inf += QStringLiteral(" Base Cálculo Frete: ") + fmt::moeda(v(n, "FRETE")) +
                   QStringLiteral(" Valor ICMS frete: ") +
                   fmt::moeda(v(n, "FRETE").toDouble() * v(n, "ALIQUOTA_FRETE").toDouble() / 100.0) +
                   QStringLiteral(" Aliq.: ") + fmt::moeda(v(n, "ALIQUOTA_FRETE")) + QStringLiteral(". ");
    }
    if (!t(n, "NUMERO_LACRE").isEmpty())
        inf += QStringLiteral("Nro lacre: ") + t(n, "NUMERO_LACRE") + QStringLiteral(". ");
    if (!t(n, "OBSERVACOES_CORPO").isEmpty()) inf += t(n, "OBSERVACOES_CORPO") + QStringLiteral(". ");
    const QDate validade = v(n, "DATA_VALIDADE_SUFRAMA").toDate();
    // A null expiry converts to an invalid QDate, so validity is tested before the comparison. The
    // registration counts through its last day: an expiry equal to the issue date still prints the
    // sentence.
    if (v(n, "VALIDA_SUFRAMA").toInt() == 1 && !t(n, "SUFRAMA").isEmpty() && validade.isValid() &&
        validade >= v(n, "DATA_EMISSAO").toDate())
        inf += QStringLiteral("Cadastro SUFRAMA nro: ") + t(n, "SUFRAMA") + QStringLiteral(" Validade: ") +
               validade.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(". ");
    if (p.value(QStringLiteral("UTILIZA_SELO_FISCAL")).toInt() == 1 && !t(n, "SELO_FISCAL").isEmpty())
        inf += QStringLiteral("Esta NF-e acompanha selo fiscal nro. ") + t(n, "SELO_FISCAL") + QStringLiteral(". ");
    if (!t(n, "OBSERVACOES_ADICIONAIS").isEmpty()) inf += t(n, "OBSERVACOES_ADICIONAIS") + QStringLiteral(". ");
    return fmt::semQuebras(inf);
}

QList<LinhaNFe> cabecalhos(hostdb::Session& s) {
    // The notes come from the CLAUSULA_IN rows with CHAVE = 1, so these must be in place before
    // the call. The inner joins drop a note without shipment, category, client or entity, and the
    // EXISTS drops one without tax rows; order, payment condition, driver and country may be
    // missing. kColunasCliente is spliced between two commas, so it must be a plain column list
    // with no comma at either end.
    return consulta::porNota(
        s,
        QStringLiteral(
            "SELECT N.SEQUENCIAL_NOTA_SAIDA SEQ, N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.SERIE, N.DATA_EMISSAO, N.DATA_SAIDA, "
            "N.TOTAL_PRODUTOS, N.DESCONTO_VALOR, N.DESPESAS_ACESSORIAS, N.VALOR_TOTAL, N.VALOR_IPI, N.FRETE, N.ALIQUOTA_FRETE, "
            "N.TIPO_FRETE, N.OBSERVACOES, N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, N.SEQUENCIAL_TRANSPORTADORA, "
            "N.QUANTIDADE_VOLUMES VOLUMES, N.ESPECIE_VOLUMES ESPECIE, N.MARCA, N.PESO_LIQUIDO, N.PESO_BRUTO, N.SELO_FISCAL, "
            "N.ID_PROPRIEDADE_RURAL, N.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_CATEGORIA_PEDIDO, R.SEQUENCIAL_ROMANEIO, "
            "R.PLACA_VEICULO PLACA, R.UF_PLACA UFPLACA, R.NUMERO_LACRE, M.NOME MOTORISTA, "
            "K.GERA_DOC_SEM_VALIDADE_FISCAL, K.VALIDA_SUFRAMA, P.NUMERO_PEDIDO, P.ORDEM_CARREGAMENTO, "
            "P.SEQUENCIAL_LOCAL_ENTREGA, P.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA_PEDIDO_VENDA, CP.TIPO_CONDICAO, ") +
            saida::kColunasCliente +
            QStringLiteral(
                ", L.DATA_VALIDADE_SUFRAMA, PA.NOME PAIS_NOME FROM KARVO.CLAUSULA_IN C "
                "JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = C.NUMERO "
                "JOIN KARVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO "
                "JOIN KARVO_VEN.CATEGORIA_PEDIDO K ON K.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO "
                "JOIN KARVO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
                "JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = L.ID_ENTIDADE "
                "LEFT JOIN KARVO_FIS.PAIS PA ON PA.ID_PAIS = E.ID_PAIS "
                "LEFT JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
                "LEFT JOIN KARVO_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO "
                "LEFT JOIN KARVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
                "LEFT JOIN KARVO_VEN.ENTIDADE M ON M.ID_ENTIDADE = F.ID_ENTIDADE "
                "WHERE C.CHAVE = 1 AND EXISTS (SELECT 1 FROM KARVO_FIS.TRIBUTACAO_SAIDA T WHERE "
                "T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA"),
        [&s](const QVariantMap& n, const consulta::Empresa& e) -> std::optional<LinhaNFe> {
            // Documents without fiscal validity are not issued in production.
            if (e.parametros.value(QStringLiteral("IDENTIFICACAO_AMBIENTE_NFE")).toInt() == 1 &&
                v(n, "GERA_DOC_SEM_VALIDADE_FISCAL").toInt() == 1)
                return std::nullopt;
            const QVariant seq = v(n, "SEQ");
            LinhaNFe h;
            consulta::identificacao(s, h, e, seq, QStringLiteral("S"), v(n, "NOTA_SAIDA"), v(n, "SERIE"),
                                    v(n, "DATA_EMISSAO"), v(n, "DATA_SAIDA"), QStringLiteral("1"));
            h.set(QStringLiteral("CODIGO_EMPRESA"), t(n, "CODIGO_EMPRESA"));
            // Two categories travel in the header because extras needs both: the note's own one
            // selects the tax and ICMS group texts, while the one of the sales order decides
            // whether the sale is to a public body.
            h.set(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), t(n, "SEQUENCIAL_CATEGORIA_PEDIDO"));
            h.set(QStringLiteral("CATEGORIA_PEDIDO_VENDA"), t(n, "CATEGORIA_PEDIDO_VENDA"));
            // The literal "EX" is a signal as well as a value: itens compares against it to choose
            // the export description, and extras passes it on to the ICMS group texts.
            h.set(QStringLiteral("CLIENTE_UF"), saida::clienteEstrangeiro(n) ? QStringLiteral("EX") : t(n, "CLI_UF"));
            consulta::naturezaOperacao(s, h, seq, true);
            // Order and payment condition are both outer joined, so TIPO_CONDICAO may be null, and
            // "0" then takes its place.
            h.set(QStringLiteral("indPag"), ou(t(n, "TIPO_CONDICAO"), QStringLiteral("0")));
            consulta::emitente(s, h, e, true);
            saida::destinatarioCliente(s, h, n, e, false);
            entrega(s, h, n);
            saida::totais(s, h, n, e, v(n, "DESCONTO_VALOR"));
            saida::transporteEVolumes(s, h, n, e);
            h.set(QStringLiteral("nLacre"), fmt::branco(t(n, "NUMERO_LACRE")));
            h.set(QStringLiteral("infCpl"), fmt::branco(informacoes(s, n, e)));
            return h;
        });
}

// Builds the product lines of one note, in the order of their ids. It takes the note number,
// environment and client state from the header h, so the header has to be built first.
QList<LinhaNFe> itens(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    const bool recupera = consulta::recuperaIpi(s);
    // Asked once for the whole note. When the note's ICMS is zero, vBC is written as 0 on all its
    // lines even if a line stores a base; pICMS and vICMS keep the values of the line.
    const bool icmsNota = s.scalar(QStringLiteral("SELECT KARVO_FIS.VALOR_ICMS(:n) FROM DUAL"), nota(seq)).toDouble() !=
                          0;
    const bool homologacao = h[QStringLiteral("tpAmb")] != u"1";
    const bool exterior = h[QStringLiteral("CLIENTE_UF")] == u"EX";
    QList<LinhaNFe> out;
    // PESO_LOTE and PAUTA are scalar subqueries, not joins, so several lots or prices cannot
    // multiply an item into several lines. PESO_LOTE is null without lots, and PAUTA is null when
    // the product has no positive price in the configured table; both nulls are tested below.
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT I.*, P.CODIGO_PRODUTO, P.DESCRICAO_FATURAMENTO, P.DESCRICAO_EXPORTACAO, P.DESCRICAO, "
                 "P.CODIGO_UNIDADE_MEDIDA UNIDADE_PRODUTO, C.CODIGO_CLASSIFICACAO, I.VALOR_IPI_NFE VIPI, I.BASE_CALCULO_IPI VBCIPI, "
                 "I.ALIQUOTA_IPI_NFE PIPI, I.BASE_CALCULO_PIS VBCPIS, I.ALIQUOTA_PERCENTUAL_PIS PPIS, I.VALOR_PIS_NFE VPIS, "
                 "I.BASE_CALCULO_COFINS VBCCOFINS, I.ALIQUOTA_PERCENTUAL_COFINS PCOFINS, I.VALOR_COFINS_NFE VCOFINS, (SELECT SUM(L.PESO) FROM "
                 "KARVO_VEN.ITEM_SAIDA_PRODUTO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO) PESO_LOTE, "
                 "(SELECT MAX(X.PRECO) FROM KARVO_VEN.ITEM_PRECO X WHERE X.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND "
                 "X.PRECO > 0 AND X.SEQUENCIAL_TABELA_PRECO = (SELECT MAX(TABELA_PAUTA) FROM KARVO.CONFIG_KARVO)) PAUTA "
                 "FROM KARVO_VEN.ITEM_SAIDA_PRODUTO I JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
                 "LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL "
                 "WHERE I.SEQUENCIAL_NOTA_SAIDA = :n ORDER BY I.ID_ITEM_SAIDA_PRODUTO"),
             nota(seq))) {
        // The reference points into out, whose elements may move when the list grows, so it must
        // not be kept beyond this pass of the loop.
        LinhaNFe& item = consulta::novoItem(out);
        const bool porUnidade = t(r, "TIPO_UNIDADE_MEDIDA") == u"U";
        const bool comUnidade = !t(r, "CODIGO_UNIDADE_MEDIDA").isEmpty();
        const QVariant quantidade = v(r, "QUANTIDADE"), peso = v(r, "PESO");
        // The taxable quantity is the count when the item is sold by unit or has a unit of its
        // own, otherwise the weight. The commercial quantity prefers the summed lot weights for
        // items not sold by unit. With no unit on the item, a PESO of 120 and lots adding up to
        // 118.5, qTrib is 120 and qCom is 118.5.
        const QVariant qTrib = porUnidade || comUnidade ? quantidade : peso;
        const QVariant qCom = !porUnidade && !v(r, "PESO_LOTE").isNull() ? v(r, "PESO_LOTE") : qTrib;
        const double unitario = v(r, "VALOR_UNITARIO").toDouble();
        // The total follows qTrib, not qCom, and is rounded once at the end. At 1.99 with a 5%
        // discount the net price stays 1.8905, so 100 units give 189.05; rounding the price first
        // would give 189.00. The price handed to produto below is the one before discount.
        const double total = arredonda(qTrib.toDouble() * (unitario - unitario * v(r, "DESCONTO").toDouble() / 100.0));
        const QString descricao = exterior ? t(r, "DESCRICAO_EXPORTACAO") : t(r, "DESCRICAO_FATURAMENTO");
        // A missing export or billing description falls back to DESCRICAO, and the item's count is
        // appended in parentheses. The unit falls back from the item to the product.
        consulta::produto(
            item, t(r, "CODIGO_PRODUTO"),
            ou(descricao, t(r, "DESCRICAO")) + QStringLiteral(" (") + quantidade.toString() + QLatin1Char(')'),
            consulta::ncm(v(r, "CODIGO_CLASSIFICACAO")),
            fmt::inteiro(v(r, "CODIGO_NATUREZA_OPERACAO")).rightJustified(4, QLatin1Char('0')),
            ou(t(r, "CODIGO_UNIDADE_MEDIDA"), t(r, "UNIDADE_PRODUTO")), qCom, qTrib, unitario, total);
        // Compares the price before discount, and strictly: with a PAUTA of 10.00, a price of 9.80
        // gets the text and a price of 10.00 does not.
        if (!v(r, "PAUTA").isNull() && unitario < v(r, "PAUTA").toDouble())
            item.set(QStringLiteral("infAdProd"), QStringLiteral("Pauta Fiscal: Prod.: ") + t(r, "CODIGO_PRODUTO") +
                                                      QStringLiteral(" Valor Pauta: ") + fmt::valor(v(r, "PAUTA")) +
                                                      QLatin1Char('.'));
        consulta::situacoes(item, v(r, "SITUACAO_TRIBUTARIA_ICMS"), v(r, "SITUACAO_TRIBUTARIA_IPI"),
                            v(r, "SITUACAO_TRIBUTARIA_PIS"), v(r, "SITUACAO_TRIBUTARIA_COFINS"), recupera);
        // The value is trimmed before the test so that a blank one also counts as empty and gives
        // way to "3".
        item.set(QStringLiteral("modBC"), ou(fmt::inteiro(v(r, "MODALIDADE_BC_ICMS")).trimmed(), QStringLiteral("3")));
        item.set(QStringLiteral("vBC"), fmt::valor(icmsNota ? v(r, "BASE_CALCULO_ICMS") : QVariant(0)));
        item.set(QStringLiteral("pICMS"), fmt::taxa(v(r, "ALIQUOTA_ICMS_NFE")));
        item.set(QStringLiteral("vICMS"), fmt::valor(v(r, "VALOR_ICMS_NFE")));
        // A null or zero reduction is passed as a null QVariant in one argument and as plain 0 in
        // the next, which lets the callee tell "no reduction" from a rate.
        const double reducao = v(r, "ALIQUOTA_REDUCAO").toDouble();
        saida::substituicaoEReducao(item, v(r, "MODALIDADE_BC_ICMS_ST"), v(r, "BASE_ICMS_SUBSTITUICAO"),
                                    v(r, "ALIQUOTA_ICMS_SUBSTITUICAO"), v(r, "VALOR_ICMS_SUBSTITUICAO"),
                                    reducao != 0 ? QVariant(reducao) : QVariant(), reducao, homologacao);
        saida::contribuicoes(item, r);
        item.set(QStringLiteral("qBCProd"), fmt::quantidade(t(r, "TIPO_UNIDADE_MEDIDA") == u"P" ? peso : quantidade));
        item.set(QStringLiteral("qBCProd_COFINS"), fmt::quantidade(quantidade));
    }
    return out;
}

// Joins up to three texts in a fixed order: the ICMS discounted for public bodies, the tax texts
// and the ICMS group texts. It relies on the two category fields and CLIENTE_UF that cabecalhos
// stored in h.
QString extras(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    QString out;
    // Sales to public bodies: the ICMS the price left out.
    if (s.scalar(QStringLiteral("SELECT VENDA_ORGAO_PUBLICO FROM KARVO_VEN.CATEGORIA_PEDIDO WHERE "
                                "SEQUENCIAL_CATEGORIA_PEDIDO = :k"),
                 {{QStringLiteral("k"), h[QStringLiteral("CATEGORIA_PEDIDO_VENDA")]}})
            .toInt() == 1) {
        double soma = 0;
        // Separates a note without items from one whose items add up to zero: the second still
        // prints the sentence, with a zero amount.
        bool algum = false;
        for (const QVariantMap& r :
             linhas(s,
                    QStringLiteral(
                        "SELECT NVL(BASE_CALCULO_ICMS, 0) B, NVL(ALIQUOTA_REDUCAO, 0) R, NVL(ALIQUOTA_ICMS, 0) A FROM "
                        "KARVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
                    nota(seq))) {
            const double base = v(r, "B").toDouble();
            // Rounds the reduced base and then the tax, line by line. A base of 333.33 reduced by
            // 33.33% gives 222.23, and 18% of that gives 40.00. Rounding just the sum could differ
            // by some cents.
            soma += arredonda(arredonda(base - base * v(r, "R").toDouble() / 100.0) * v(r, "A").toDouble() / 100.0);
            algum = true;
        }
        if (algum)
            out += QStringLiteral("VALOR DO ICMS DESCONTADO R$ ") + fmt::moeda(arredonda(soma)) + QLatin1Char(' ');
    }
    out += saida::extrasTributos(s, seq, h[QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")]);
    // The product list is passed as query text, not as a result. Its bind must stay named :n, as
    // for the other queries on a note.
    out += saida::extrasGrupoIcms(
        s, seq, h[QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")], h[QStringLiteral("CLIENTE_UF")],
        QStringLiteral("SELECT SEQUENCIAL_PRODUTO FROM KARVO_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :n"));
    return out;
}

}  // namespace

// The functions above have internal linkage and are reached from outside through this table. The
// entries are positional; the null one means that this kind supplies no function for that slot.
const ConsultasTipo consultas{cabecalhos, itens, nullptr, extras};

}  // namespace nfe::f
