#include "edoc/nfse/records/registro_nfse.h"

#include "edoc/cte/records/registro_cte.h"
#include "edoc/nfe/component/selecao_nfe.h"
#include "edoc/nfse/records/nfse.h"
#include "edoc/shared/tx2.h"

#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>

namespace edoc::nfse {

namespace {

// The columns both tag queries share: their tables and joins.
const char* const kTabelas = R"(
  FROM KARVO_NFE.NOTA_FISCAL N, KARVO_NFE.ITEM_NOTA INFE, KARVO_MAT.ITEM_NOTA_SERVICO I, KARVO_MAT.NOTA_SAIDA NS,
       KARVO_FIS.EMPRESA E, KARVO_FIN.CEP CEP, KARVO_FIN.CIDADE CI, KARVO_VEN.ENTIDADE TOMADOR,
       KARVO_NFE.PARAMETROS PR
 WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal
   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND TOMADOR.ID_ENTIDADE = N.ID_ENTIDADE_DEST
   AND INFE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
   AND I.ID_ITEM_NOTA = INFE.ID_ITEM_NOTA
   AND NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   AND CEP.CEP = E.CEP
   AND CI.CODIGO_CIDADE = CEP.CODIGO_CIDADE
   AND PR.CODIGO_EMPRESA(+) = N.CODIGO_EMPRESA)";

const char* const kSomas = R"(
       SUM(ROUND(I.BASE_CALCULO_PIS * I.ALIQUOTA_PERCENTUAL_PIS / 100, 2)) %1,
       SUM(ROUND(I.BASE_CALCULO_COFINS * I.ALIQUOTA_PERCENTUAL_COFINS / 100, 2)) %2,
       SUM(ROUND(I.VALOR_TOTAL * I.CSLL / 100, 2)) %3,
       SUM(ROUND(I.VALOR_TOTAL * I.IRRF / 100, 2)) %4,
       SUM(ROUND(I.VALOR_TOTAL * I.INSS / 100, 2)) %5,)";

TQuery* consulta(std::unique_ptr<TQuery>& dono, const char* nome, const QString& sql) {
    dono = std::make_unique<TQuery>();
    dono->setObjectName(QLatin1String(nome));
    dono->setDatabaseName(QStringLiteral("Data_Base"));
    dono->SQL().setText(sql);
    return dono.get();
}

QString texto(TQuery* q, const char* campo) { return q->FieldByName(QLatin1String(campo))->AsString(); }

}  // namespace

QString sqlTagsNFSe() {
    return QStringLiteral(R"(/*9038*/
SELECT N.NUMERO_DOCUMENTO NumeroRps, N.SERIE SerieRps, N.DATA_EMISSAO DataEmissao, 6 TipoTributacao,
       CI.CODIGO_MUNICIPIO_IBGE CodigoCidadePrestacao,
       N.DEST_NOME RazaoSocialTomador, N.DEST_ENDERECO EnderecoTomador, N.DEST_NUMERO NumeroTomador,
       N.DEST_CIDADE DescricaoCidadeTomador, N.DEST_CODIGO_MUNICIPIO CodigoCidadeTomador, N.DEST_UF UfTomador,
       N.DEST_PAIS PaisTomador, N.DEST_FONE TelefoneTomador, N.DEST_CEP CepTomador, N.DEST_BAIRRO BairroTomador,
       N.DEST_CNPJ CpfCnpjTomador, N.DEST_IE InscricaoEstadualTomador,
       DECODE(PR.IDENTIFICACAO_AMBIENTE_NFE, 2, '555555', E.INSCRICAO_MUNICIPAL) InscricaoMunicipalPrestador,
       E.RAZAO_SOCIAL razaoSocialPrestador, NS.CODIGO_ATIVIDADE_SERVICO CodigoTributacaoMunicipio,
       TOMADOR.INSCRICAO_MUNICIPAL InscricaoMunicipalTomador,)") +
           QString::fromLatin1(kSomas).arg(QStringLiteral("ValorPis"), QStringLiteral("ValorCofins"),
                                           QStringLiteral("ValorCsll"), QStringLiteral("ValorIr"),
                                           QStringLiteral("ValorInss")) +
           QStringLiteral(R"(
       SUM(I.QUANTIDADE) QuantidadeServicos, MAX(INFE.DESCRICAO) DiscriminacaoServico,
       MAX(INFE.VALOR_UNITARIO) ValorUnitarioServico, MAX(INFE.ALIQUOTA_ISSQN_NFE) AliquotaISS, 2 IssRetido,
       N.ID_NOTA_FISCAL idIntegracao, :dados_impressao || '|Observacao=' || NS.OBSERVACOES_CORPO dadosimpressao,
       N.ID_NOTA_FISCAL)") +
           QString::fromLatin1(kTabelas) + QStringLiteral(R"(
   AND UPPER(E.CIDADE) <> 'QUARVEL'
 GROUP BY N.NUMERO_DOCUMENTO, N.SERIE, N.DATA_EMISSAO, CI.CODIGO_MUNICIPIO_IBGE, N.DEST_NOME, N.DEST_ENDERECO,
          N.DEST_NUMERO, N.DEST_CIDADE, N.DEST_CODIGO_MUNICIPIO, N.DEST_UF, N.DEST_PAIS, N.DEST_FONE, N.DEST_CEP,
          N.DEST_BAIRRO, N.DEST_CNPJ, N.DEST_IE, PR.IDENTIFICACAO_AMBIENTE_NFE, E.INSCRICAO_MUNICIPAL, E.RAZAO_SOCIAL,
          NS.CODIGO_ATIVIDADE_SERVICO, TOMADOR.INSCRICAO_MUNICIPAL, N.ID_NOTA_FISCAL, NS.OBSERVACOES_CORPO)");
}

QString sqlTagsNFSeQuarvel() {
    return QStringLiteral(R"(/*9038*/
SELECT N.NUMERO_DOCUMENTO Numerort, N.SERIE codigoseriert, N.DATA_EMISSAO DataEmissaoRT, 0 NumeroNfd,
       N.SERIE CodSerieDocumento, MAX(I.CODIGO_NATUREZA_OPERACAO) CodNaturezaOperacao,
       CI.CODIGO_MUNICIPIO_IBGE CodigoCidade,
       DECODE(PR.IDENTIFICACAO_AMBIENTE_NFE, 2, '555555', E.INSCRICAO_MUNICIPAL) InscricaoMunicipalEmissor,
       N.DATA_EMISSAO DataEmissao, N.DEST_NOME RazaoTomador, N.DEST_NOME NomeFantasiaTomador,
       N.DEST_ENDERECO EnderecoTomador, N.DEST_NUMERO NumeroEnderecoTomador, N.DEST_CIDADE CidadeTomador,
       N.DEST_UF EstadoTomador, N.DEST_PAIS PaisTomador, N.DEST_FONE FoneTomador, N.DEST_FONE FaxTomador,
       N.DEST_CEP CepTomador, N.DEST_BAIRRO BairroTomador, E.EMAIL_FINANCEIRO EmailTomador, N.DEST_TIPO tppessoa,
       N.DEST_CNPJ CpfCnpjTomador, N.DEST_IE InscricaoEstadualTomador,
       TOMADOR.INSCRICAO_MUNICIPAL InscricaoMunicipalTomador, NS.OBSERVACOES_CORPO Observacao,)") +
           QString::fromLatin1(kSomas).arg(QStringLiteral("Pis"), QStringLiteral("Cofins"), QStringLiteral("Csll"),
                                           QStringLiteral("Irrf"), QStringLiteral("Inss")) +
           QStringLiteral(R"(
       0 TotalDeducoesConstrucao, 'True' TributadoNoMunicipio, :DADOS_IMPRESSAO DADOSIMPRESSAO,
       N.ID_NOTA_FISCAL idIntegracao, N.ID_NOTA_FISCAL)") +
           QString::fromLatin1(kTabelas) + QStringLiteral(R"(
   AND UPPER(E.CIDADE) = 'QUARVEL'
 GROUP BY N.NUMERO_DOCUMENTO, N.SERIE, N.DATA_EMISSAO, CI.CODIGO_MUNICIPIO_IBGE, PR.IDENTIFICACAO_AMBIENTE_NFE,
          E.INSCRICAO_MUNICIPAL, N.DEST_NOME, N.DEST_ENDERECO, N.DEST_NUMERO, N.DEST_CIDADE, N.DEST_UF, N.DEST_PAIS,
          N.DEST_FONE, N.DEST_CEP, N.DEST_BAIRRO, E.EMAIL_FINANCEIRO, N.DEST_TIPO, N.DEST_CNPJ, N.DEST_IE,
          TOMADOR.INSCRICAO_MUNICIPAL, NS.OBSERVACOES_CORPO, N.ID_NOTA_FISCAL)");
}

QString sqlItensNFSeQuarvel() {
    return QStringLiteral(R"(/*9038*/
SELECT INFE.QUANTIDADE Quantidade, INFE.DESCRICAO Descricao, INFE.VALOR_UNITARIO ValorUnitario,
       NS.CODIGO_ATIVIDADE_SERVICO Codatividade, INFE.ALIQUOTA_ISSQN_NFE Aliquota, I.SEQUENCIAL_ITEM_NOTA_SERVICO
  FROM KARVO_NFE.NOTA_FISCAL N, KARVO_NFE.ITEM_NOTA INFE, KARVO_MAT.ITEM_NOTA_SERVICO I, KARVO_MAT.NOTA_SAIDA NS
 WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal
   AND INFE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
   AND NS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   AND I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
   AND I.ID_ITEM_NOTA = INFE.ID_ITEM_NOTA
 ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

QString sqlFaturaNFSe() {
    return QStringLiteral(R"(/*9038*/
SELECT T.VALOR, T.NUMERO_TITULO, T.DATA_VENCIMENTO,
       (SELECT COUNT(*) FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R2, KARVO_FIN.TITULO_RECEBER T2
         WHERE R2.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
           AND T2.SEQUENCIAL_TITULO_RECEBER = R2.SEQUENCIAL_TITULO_RECEBER) CONT
  FROM KARVO_NFE.NOTA_FISCAL N, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_FIN.TITULO_RECEBER T
 WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal
   AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
 ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO)");
}

QString sqlDadosImpressaoNFSe() {
    return QStringLiteral(R"(/*9038*/
SELECT 'NumeroFatura=' || MAX(T.NUMERO_TITULO) ||
       '|ValorTotalLiquido=' || SUM(NVL(T.VALOR, 0)) ||
       '|DataVencimentoFatura=' ||
       DECODE(COUNT(*), 1, TO_CHAR(MAX(T.DATA_VENCIMENTO), 'DD/MM/YYYY'), 'Parcelado') ||
       '|PrestacaoServ=xxxxx' ||
       '|ValorExtenso=' || TRIM(KARVO.EXTENSO(SUM(NVL(T.VALOR, 0)))) ||
       '|EndCobranca=' || NVL(MAX(C.ENDERECO_COBRANCA), MAX(C.ENDERECO)) DADOSIMPRESSAO
  FROM KARVO_NFE.NOTA_FISCAL N, KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, KARVO_FIN.TITULO_RECEBER T,
       KARVO_FIN.CLIENTE C
 WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal
   AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND C.CODIGO_CLIENTE(+) = T.CODIGO_CLIENTE
 GROUP BY N.ID_NOTA_FISCAL)");
}

QString linhaImpressoraTX2(bool temPreferencia, int utilizaImpressaoEdoc, const QString& impressora,
                           const bool* primeiraDaLista) {
    if (!temPreferencia || utilizaImpressaoEdoc == 0) return {};
    if (utilizaImpressaoEdoc == 1 && (!primeiraDaLista || *primeiraDaLista)) return {};
    if (impressora.trimmed().isEmpty()) return {};
    return QStringLiteral("IMPRESSORA=") + impressora;
}

void adicionarEmailsNFSe(hostdb::Session& s, TNFe& nfe) {
    const nfe::EmailsFaturamento e = nfe::obterEmailsFaturamento(s, nfe.id_nota);
    const QString dest = QString(e.destinatarios).replace(u',', u';');
    const QString transp = QString(e.transportadora).replace(u',', u';');
    const bool temDest = !dest.trimmed().isEmpty(), temTransp = !transp.trimmed().isEmpty();
    if (temDest && temTransp)
        nfe.NFe << QStringLiteral("EmailDestinatario=") + dest << QStringLiteral("EmailCCo=") + transp;
    else if (temDest || temTransp)
        nfe.NFe << QStringLiteral("EmailDestinatario=") + (temDest ? dest : transp);
    if (!temDest && !temTransp) return;
    const QString numero =
        e.numero.isEmpty()
            ? s.scalar(QStringLiteral("SELECT NUMERO_DOCUMENTO FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :i"),
                       {{QStringLiteral("i"), nfe.id_nota}})
                  .toString()
            : e.numero;
    nfe.NFe << QStringLiteral("Assunto=NOTA FISCAL DE SERVICO ELETRONICA : ") + numero
            << QString::fromUtf8("Texto=Segue em anexo o XML e o PDF da Nota Fiscal de Serviço Eletrônica ");
}

RegistroNFSe::RegistroNFSe(hostdb::Session& s, std::function<QString()> impressora)
    : s_(s), impressora_(std::move(impressora)) {
    Q_TagsNFSe = consulta(tags_, "Q_TagsNFSe", sqlTagsNFSe());
    Q_TagsNFSeQuarvel = consulta(tagsQuarvel_, "Q_TagsNFSeQuarvel", sqlTagsNFSeQuarvel());
    Q_ItensNFSeQuarvel = consulta(itens_, "Q_ItensNFSeQuarvel", sqlItensNFSeQuarvel());
    Q_FaturaNFSe = consulta(faturas_, "Q_FaturaNFSe", sqlFaturaNFSe());
    Q_DadosImpressaoNFSe = consulta(dados_, "Q_DadosImpressaoNFSe", sqlDadosImpressaoNFSe());
}

RegistroNFSe::~RegistroNFSe() = default;

void RegistroNFSe::adicionarImpressoraTX2(TNFe& nfe) {
    if (!impressora_) return;
    const QString linha = impressora_();
    if (!linha.isEmpty()) nfe.NFe << linha;
}

void RegistroNFSe::gerarNFSe(TNFe& nfe, const QString& cidade) {
    struct Fecha {
        TQuery* q;
        ~Fecha() { q->Close(); }
    } fecha{Q_TagsNFSe};
    nfe.NFe = QStringList{QStringLiteral("INCLUIRRPS")};
    auto abre = [&](TQuery* q) {
        q->Close();
        q->ParamByName(QStringLiteral("id_nota_fiscal"))->setValue(nfe.id_nota);
    };
    abre(Q_DadosImpressaoNFSe);
    Q_DadosImpressaoNFSe->Open();
    const bool temDados = !Q_DadosImpressaoNFSe->IsEmpty();
    const QString dados = temDados ? texto(Q_DadosImpressaoNFSe, "DADOSIMPRESSAO") : QString();
    Q_DadosImpressaoNFSe->Close();
    if (!layoutQuarvel(cidade)) {
        abre(Q_TagsNFSe);
        Q_TagsNFSe->ParamByName(QStringLiteral("DADOS_IMPRESSAO"))->setAsString(temDados ? dados : QStringLiteral(" "));
        Q_TagsNFSe->Open();
        if (!Q_TagsNFSe->IsEmpty()) tx2::adicionarCamposTX2(nfe.NFe, *Q_TagsNFSe);
        adicionarImpressoraTX2(nfe);
        adicionarEmailsNFSe(s_, nfe);
        nfe.NFe << QStringLiteral("SALVARRPS");
    } else {
        struct FechaQuarvel {
            TQuery* q;
            ~FechaQuarvel() { q->Close(); }
        } fechaQuarvel{Q_TagsNFSeQuarvel};
        abre(Q_TagsNFSeQuarvel);
        Q_TagsNFSeQuarvel->ParamByName(QStringLiteral("DADOS_IMPRESSAO"))->setAsString(temDados ? dados : QString());
        Q_TagsNFSeQuarvel->Open();
        if (!Q_TagsNFSeQuarvel->IsEmpty()) tx2::adicionarCamposTX2(nfe.NFe, *Q_TagsNFSeQuarvel);
        adicionarImpressoraTX2(nfe);
        nfe.NFe << QStringLiteral("SALVARRPS");
        abre(Q_FaturaNFSe);
        Q_FaturaNFSe->Open();
        if (!Q_FaturaNFSe->IsEmpty() && Q_FaturaNFSe->FieldByName(QStringLiteral("CONT"))->AsInteger() > 1)
            for (Q_FaturaNFSe->First(); !Q_FaturaNFSe->Eof(); Q_FaturaNFSe->Next())
                nfe.NFe << QStringLiteral("INCLUIRFATURA")
                        << QStringLiteral("NumFatura=") + texto(Q_FaturaNFSe, "NUMERO_TITULO")
                        << QStringLiteral("VencimentoFatura=") +
                               Q_FaturaNFSe->FieldByName(QStringLiteral("DATA_VENCIMENTO"))
                                   ->AsDateTime()
                                   .toString(QStringLiteral("dd/MM/yyyy"))
                        << QStringLiteral("ValorFatura=") +
                               data::floatToStr(Q_FaturaNFSe->FieldByName(QStringLiteral("VALOR"))->AsFloat())
                        << QStringLiteral("SALVARFATURA");
        Q_FaturaNFSe->Close();
        abre(Q_ItensNFSeQuarvel);
        Q_ItensNFSeQuarvel->Open();
        for (Q_ItensNFSeQuarvel->First(); !Q_ItensNFSeQuarvel->Eof(); Q_ItensNFSeQuarvel->Next()) {
            nfe.NFe << QStringLiteral("INCLUIRSERVICO");
            tx2::adicionarCamposTX2(nfe.NFe, *Q_ItensNFSeQuarvel);
            nfe.NFe << QStringLiteral("SALVARSERVICO");
        }
        Q_ItensNFSeQuarvel->Close();
        adicionarEmailsNFSe(s_, nfe);
    }
    cte::gravarTX2NotaFiscal(nfe);
}

}  // namespace edoc::nfse
