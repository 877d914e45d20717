// Kind "ES": the entry note of supplies, from a supplier or a client, with
// its material items.
#include "edoc/nfe/records/consulta_nfe.h"
#include "edoc/nfe/records/tipos_nfe.h"

namespace nfe::es {
namespace {

using consulta::initcap;
using consulta::linha;
using consulta::linhas;
using consulta::nota;
using consulta::ou;
using consulta::t;
using consulta::v;


void destinatario(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const std::optional<QVariantMap>& prop,
                  const QVariantMap& cidade) {
    h.set(QStringLiteral("xNomedest"), fmt::branco(t(n, "ENT_NOME").left(60)));
    const QVariant ie = prop ? s.scalar(QStringLiteral("SELECT KARVO.COMPLETAR_IE(:i, :u, 'P') FROM DUAL"),
                                        {{QStringLiteral("i"), v(*prop, "INSCRICAO_PRODUTOR")},
                                         {QStringLiteral("u"), ou(t(*prop, "CID_UF"), t(n, "ENT_UF"))}})
                             : s.scalar(QStringLiteral("SELECT KARVO.COMPLETAR_IE(:i, :u, :p) FROM DUAL"),
                                        {{QStringLiteral("i"), v(n, "RG_INSCRICAO")},
                                         {QStringLiteral("u"), v(n, "ENT_UF")},
                                         {QStringLiteral("p"), v(n, "TIPO_ENTIDADE")}});
    h.set(QStringLiteral("IEdest"), fmt::branco(ie));
    h.set(QStringLiteral("ISUF"), QStringLiteral(" "));
    const bool juridica = t(n, "TIPO_ENTIDADE") == u"J";
    h.set(QStringLiteral("TAG_E02_03"), juridica ? QStringLiteral("02") : QStringLiteral("03"));
    const QString numero = fmt::digitos(t(n, "ENT_CPF_CNPJ"));
    h.set(QStringLiteral("CNPJdest"),
          numero.isEmpty() ? QStringLiteral(" ") : numero.rightJustified(juridica ? 14 : 11, QLatin1Char('0')));
    const QVariantMap p = prop ? *prop : QVariantMap();
    const bool comEndereco = !t(p, "ENDERECO").isEmpty();
    h.set(QStringLiteral("xLgrdest"), fmt::branco(ou(t(p, "ENDERECO"), t(n, "ENT_ENDERECO"))));
    h.set(QStringLiteral("nrodest"), comEndereco ? QStringLiteral("SN") : ou(t(n, "ENT_NUMERO"), QStringLiteral("SN")));
    h.set(QStringLiteral("xCpldest"), QStringLiteral(" "));
    h.set(QStringLiteral("xBairrodest"), fmt::branco(ou(t(p, "BAIRRO"), t(n, "ENT_BAIRRO"))));
    h.set(QStringLiteral("cMundest"), fmt::branco(v(cidade, "CODIGO_MUNICIPIO_IBGE")));
    h.set(QStringLiteral("xMundest"), fmt::branco(initcap(ou(t(cidade, "NOME"), t(n, "ENT_CIDADE")))));
    h.set(QStringLiteral("UFdest"), fmt::branco(ou(t(cidade, "UF"), t(n, "ENT_UF"))));
    h.set(QStringLiteral("CEPdest"), fmt::cep(ou(t(p, "CEP"), t(n, "ENT_CEP"))));
    h.set(QStringLiteral("cPaisdest"), QStringLiteral("1058"));
    h.set(QStringLiteral("xPaisdest"), QStringLiteral("BRASIL"));
    h.set(QStringLiteral("fonedest"), fmt::telefone(ou(t(n, "ENT_FONE"), t(p, "FONE"))));
}

void transporte(hostdb::Session& s, LinhaNFe& h, const QVariantMap& n, const consulta::Empresa& e) {
    h.set(QStringLiteral("modFrete"), t(n, "TIPO_FRETE") == u"C" ? QStringLiteral("0") : QStringLiteral("1"));
    if (v(n, "SEQUENCIAL_TRANSPORTADORA").isNull())
        consulta::semTransportadora(h);
    else
        consulta::transportadora(s, h, v(n, "SEQUENCIAL_TRANSPORTADORA"), false);
    h.set(QStringLiteral("placa"), fmt::placa(v(n, "PLACA_VEICULO")));
    h.set(QStringLiteral("UF_placa"), fmt::branco(v(n, "UF_PLACA")));
    h.set(QStringLiteral("RNTC"), QStringLiteral(" "));
    h.set(QStringLiteral("qVol"),
          fmt::inteiro(s.scalar(QStringLiteral("SELECT SUM(QUANTIDADE_UND) FROM KARVO_MAT.ITEM_ENTRADA WHERE "
                                               "SEQUENCIAL_NOTA_ENTRADA = :n"),
                                {{QStringLiteral("n"), v(n, "SEQ")}})));
    h.set(QStringLiteral("esp"), fmt::branco(t(n, "ESPECIE_VOLUMES")));
    h.set(QStringLiteral("marca"), QStringLiteral(" "));
    h.set(QStringLiteral("nVol"), QStringLiteral(" "));
    const bool exibe = e.parametros.value(QStringLiteral("EXIBE_PESO_NFE_ENTRADA"), 1).toInt() != 0;
    const QVariant casas = e.parametros.value(QStringLiteral("CASA_DECIMAL_PESO_NFE"));
    auto peso = [&](const QVariant& x) {
        if (!exibe || x.isNull()) return QStringLiteral(" ");
        return fmt::casas(fmt::casas(x, casas.isNull() ? 3 : casas.toInt()), 3);
    };
    h.set(QStringLiteral("pesoL"), peso(v(n, "PESO_LIQUIDO")));
    h.set(QStringLiteral("pesoB"), peso(v(n, "PESO_BRUTO")));
}

QList<LinhaNFe> cabecalhos(hostdb::Session& s) {
    return consulta::porNota(
        s,
        QStringLiteral(
            "SELECT N.SEQUENCIAL_NOTA_ENTRADA SEQ, N.CODIGO_EMPRESA, N.NOTA_ENTRADA, N.SERIE, N.DATA_EMISSAO, "
            "N.DATA_ENTRADA, N.TOTAL_PRODUTOS, N.DESCONTOS, N.DESPESAS_ACESSORIAS, N.VALOR_TOTAL, N.VALOR_IPI, N.FRETE, "
            "N.TIPO_FRETE, N.OBSERVACOES, N.OBSERVACOES_ADICIONAIS, N.SEQUENCIAL_TRANSPORTADORA, N.PLACA_VEICULO, "
            "N.UF_PLACA, N.PESO_LIQUIDO, N.PESO_BRUTO, N.ESPECIE_VOLUMES, N.ID_PROPRIEDADE_RURAL, M.CODIGO MODELO, "
            "E.NOME ENT_NOME, E.TIPO_ENTIDADE, E.CPF_CNPJ ENT_CPF_CNPJ, E.RG_INSCRICAO, E.UF ENT_UF, "
            "E.ENDERECO ENT_ENDERECO, E.NUMERO ENT_NUMERO, E.BAIRRO ENT_BAIRRO, E.CIDADE ENT_CIDADE, E.CEP ENT_CEP, "
            "E.FONE ENT_FONE FROM KARVO.CLAUSULA_IN C "
            "JOIN KARVO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = C.NUMERO "
            "JOIN KARVO_MAT.CATEGORIA_NOTA_ENTRADA K ON K.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA "
            "LEFT JOIN KARVO_FIS.MODELO_DOCUMENTO_EFD M ON M.CODIGO_MODELO = K.CODIGO_MODELO "
            "LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR "
            "LEFT JOIN KARVO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
            "JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = NVL(F.ID_ENTIDADE, L.ID_ENTIDADE) "
            "WHERE C.CHAVE = 1 ORDER BY N.NOTA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA"),
        [&s](const QVariantMap& n, const consulta::Empresa& e) -> std::optional<LinhaNFe> {
            const auto cidade = consulta::cidadeDoCep(s, v(n, "ENT_CEP"));
            if (!cidade) return std::nullopt;
            const auto prop = linha(
                s,
                QStringLiteral("SELECT P.*, C.UF CID_UF FROM KARVO_PEC.PROPRIEDADE_RURAL P LEFT JOIN "
                               "KARVO_FIN.CEP Z ON Z.CEP = P.CEP LEFT JOIN KARVO_FIN.CIDADE C ON "
                               "C.CODIGO_CIDADE = Z.CODIGO_CIDADE WHERE P.ID_PROPRIEDADE_RURAL = :p"),
                {{QStringLiteral("p"), v(n, "ID_PROPRIEDADE_RURAL")}});
            LinhaNFe h;
            consulta::identificacaoEntrada(s, h, e, n);
            h.set(QStringLiteral("mod"), ou(t(n, "MODELO"), QStringLiteral("55")));
            destinatario(s, h, n, prop, *cidade);
            consulta::totaisEntrada(s, h, n, e, true);
            transporte(s, h, n, e);
            h.set(QStringLiteral("infAdFisco"), QStringLiteral(" "));
            consulta::observacoesEntrada(h, n);
            return h;
        });
}

QList<LinhaNFe> itens(hostdb::Session& s, const LinhaNFe& h) {
    const QVariant seq = h[QStringLiteral("SEQUENCIAL")];
    const bool recupera = consulta::recuperaIpi(s);
    const bool baseNota = s.scalar(QStringLiteral("SELECT KARVO_MAT.F_BASE_ICMS(:n) FROM DUAL"),
                                   {{QStringLiteral("n"), seq}})
                              .toDouble() != 0;
    QList<LinhaNFe> out;
    for (const QVariantMap& r : linhas(
             s,
             QStringLiteral(
                 "SELECT I.*, M.NOME, C.CODIGO_CLASSIFICACAO FROM KARVO_MAT.ITEM_ENTRADA I JOIN KARVO_MAT.MATERIAL M "
                 "ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL C ON "
                 "C.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL WHERE I.SEQUENCIAL_NOTA_ENTRADA = :n "
                 "ORDER BY I.SEQUENCIAL_ITEM_ENTRADA"),
             {{QStringLiteral("n"), seq}})) {
        LinhaNFe& item = consulta::novoItem(out);
        consulta::produto(item, fmt::inteiro(v(r, "CODIGO_MATERIAL")), ou(t(r, "DETALHES"), t(r, "NOME")).left(120),
                          consulta::ncm(v(r, "CODIGO_CLASSIFICACAO")),
                          fmt::inteiro(v(r, "CODIGO_NATUREZA_OPERACAO")).rightJustified(4, QLatin1Char('0')),
                          t(r, "CODIGO_UNIDADE_ENTRADA"), v(r, "QUANTIDADE"), v(r, "QUANTIDADE"),
                          v(r, "VALOR_UNITARIO"), v(r, "VALOR_TOTAL"));
        for (const char* c : {"qBCProd", "qBCProd_COFINS"})
            item.set(QLatin1String(c), fmt::quantidade(v(r, "QUANTIDADE")));
        consulta::situacoes(item, v(r, "SITUACAO_TRIBUTARIA_ICMS"), v(r, "SITUACAO_TRIBUTARIA_IPI"),
                            v(r, "SITUACAO_TRIBUTARIA_PIS"), v(r, "SITUACAO_TRIBUTARIA_COFINS"), recupera);
        item.set(QStringLiteral("modBC"), ou(fmt::inteiro(v(r, "MODALIDADE_BC_ICMS")).trimmed(), QStringLiteral("3")));
        item.set(QStringLiteral("vBC"), fmt::valor(baseNota ? v(r, "BASE_CALCULO_ICMS") : QVariant(0)));
        item.set(QStringLiteral("pICMS"), fmt::taxa(v(r, "ALIQUOTA_ICMS_NFE")));
        item.set(QStringLiteral("vICMS"),
                 fmt::valor(v(r, "VALOR_ICMS_NFE").isNull() ? QVariant(0) : v(r, "VALOR_ICMS_NFE")));
        item.set(QStringLiteral("modBCST"), QStringLiteral("3"));
        item.set(QStringLiteral("vBCST"), fmt::valor(v(r, "BASE_ICMS_SUBSTITUICAO")));
        item.set(QStringLiteral("pICMSST"), fmt::taxa(v(r, "ALIQUOTA_ICMS_SUBSTITUICAO")));
        item.set(QStringLiteral("vICMSST"), fmt::valor(v(r, "VALOR_ICMS_SUBSTITUICAO")));
        const double redSt = v(r, "REDUCAO_BASE_SUBSTITUICAO").toDouble();
        item.set(QStringLiteral("pRedBCST"), redSt == 0 ? QStringLiteral(" ") : fmt::taxa(redSt));
        const double red = v(r, "REDUCAO_BASE_ICMS").toDouble();
        item.set(QStringLiteral("pRedBC"), red == 0 ? QStringLiteral(" ") : fmt::taxa(red));
        item.set(QStringLiteral("vIPI"), fmt::valor(v(r, "VALOR_IPI_NFE")));
        item.set(QStringLiteral("vBCIPI"), fmt::valor(v(r, "BASE_CALCULO_IPI")));
        item.set(QStringLiteral("pIPI"), fmt::taxa(v(r, "ALIQUOTA_IPI_NFE")));
        item.set(QStringLiteral("vBC_PIS"), fmt::valor(v(r, "BASE_CALCULO_PIS")));
        item.set(QStringLiteral("pPIS"), fmt::taxa(v(r, "ALIQUOTA_PERCENTUAL_PIS")));
        item.set(QStringLiteral("vPIS"), fmt::valor(v(r, "VALOR_PIS_NFE")));
        item.set(QStringLiteral("vAliqProd"), fmt::quantidade(v(r, "VALOR_PIS_NFE")));
        item.set(QStringLiteral("vBC_COFINS"), fmt::valor(v(r, "BASE_CALCULO_COFINS")));
        item.set(QStringLiteral("pCOFINS"), fmt::taxa(v(r, "ALIQUOTA_PERCENTUAL_COFINS")));
        item.set(QStringLiteral("vCOFINS"), fmt::valor(v(r, "VALOR_COFINS_NFE")));
        item.set(QStringLiteral("vAliqProd_COFINS"), fmt::quantidade(v(r, "VALOR_COFINS_NFE")));
    }
    return out;
}

}  // namespace

const ConsultasTipo consultas{cabecalhos, itens, nullptr, nullptr};

}  // namespace nfe::es
