/*
 * Builds the TX2 text of an electronic fiscal note (NF-e) from Oracle tables and keeps a copy of
 * it on the note's own row. The SQL sits in constants whose column aliases are the tag names, and
 * Consulta binds, opens and closes each tag query. montarTX2NFe drives the work: company data,
 * header, references, billing, items, payments, e-mail, then the closing mark. Everything is
 * appended to one QStringList, so the order of the calls is the order of the text, and the payment
 * step searches the lines already written. Two members carry state between methods: instrucoes_
 * counts the statements run, and totalRegistro_ hands the record's total to the payment queries.
 */
#include "edoc/nfe/tx2/montar_tx2_nfe.h"

#include "edoc/nfe/tx2/partes_nfe.h"
#include "edoc/nfe/tx2/registro_nfe_tx2.h"
#include "edoc/shared/tx2.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/fields.h>
#include <data/params.h>
#include <data/query.h>

#include <QHash>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

namespace edoc::tx2 {

namespace {

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

// A tag query on the shared connection, closed when it goes.
class Consulta {
public:
    // Opens the query at once, so a Consulta that exists stands on its first row or at Eof. The
    // values in params are bound before those in linhas; on a name found in both, the one from
    // linhas stays. A failing Open throws out of the constructor, and the counter is then not
    // raised.
    Consulta(const QString& sql, Parametros params, int& contador, const QList<Coluna>& linhas = {}) {
        q_.setDatabaseName(QStringLiteral("Data_Base"));
        q_.SQL().setText(sql);
        // The parameters by name once: a record's rows bind hundreds.
        for (int i = 0; i < q_.Params().Count(); ++i) porNome_.insert(q_.Params().Items(i)->Name().toUpper(), q_.Params().Items(i));
        // The names are plain literals from the call sites; liga upper-cases them, so "id_nota"
        // and "ID_NOTA" reach the same parameter.
        for (const auto& [nome, valor] : params) liga(QLatin1String(nome), valor);
        for (const Coluna& c : linhas) liga(c.first, c.second);
        q_.Open();
        // Counted after Open returns, so the figure holds statements that ran, not attempts.
        ++contador;
    }
    // The cursor lives as long as the object. The bare blocks in the builder methods exist to end
    // that life early, before the next group of queries opens.
    ~Consulta() { q_.Close(); }
    TQuery& operator*() { return q_; }
    TQuery* operator->() { return &q_; }
    // Reads the current row, so the text changes with each Next() on the query.
    QString texto(const char* campo) { return q_.FieldByName(QLatin1String(campo))->AsString(); }

private:
    // Binds one value by the type the variant holds: text, date and time, and integers have their
    // own setters, and what is left, such as the double ids of notes and items, goes in as a
    // float.
    void liga(const QString& nome, const QVariant& valor) {
        TParam* p = porNome_.value(nome.toUpper());
        // A name the SQL lacks is skipped on purpose of use: carregaItens binds both id_item_nota
        // and id_nota_fiscal, while its filter mentions just one of them.
        if (!p) return;
        // The null test has to come first, since a null variant has no known type and would fall
        // through to the last branch and be bound as 0. In Qt 6 a variant holding an empty string
        // is not null, so callers that want NULL pass QVariant() themselves.
        if (valor.isNull())
            p->Clear();
        else if (valor.typeId() == QMetaType::QString)
            p->setAsString(valor.toString());
        else if (valor.typeId() == QMetaType::QDateTime)
            p->setAsDateTime(valor.toDateTime());
        else if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Int)
            p->setAsInteger(valor.toLongLong());
        else
            p->setAsFloat(valor.toDouble());
    }
    // Declared before porNome_, whose pointers lead into this query's parameters, so the map goes
    // first on destruction.
    TQuery q_;
    // Upper-cased parameter name to parameter. Filled once after the SQL text is set; changing the
    // text later would leave the pointers stale.
    QHash<QString, TParam*> porNome_;
};

// The header, layout 4.00; times in the issuer's state's offset.
const QString kTagsNFe = QStringLiteral(R"(/*9038*/
SELECT NVL(P.VERSAO_XML, '4.00') versao_A02,
       'NFe' || V.CHAVE_ACESSO_NFE ID_A03,
       SUBSTR(V.CHAVE_ACESSO_NFE, 1, 2) cUF_B02,
       NVL(N.SENHA_CHAVE_ACESSO, TO_CHAR(V.ID_NOTA)) cNF_B03,
       V.NATOP natOp_B04,
       CASE WHEN SUBSTR(TRIM(NVL(P.VERSAO_XML, '4.00')), 1, 1) = '3' THEN V.IND_PAG END indPag_B05,
       NVL(N.CODIGO_MODELO, '55') mod_B06,
       TO_NUMBER(V.SERIE) serie_B07,
       V.NNF nNF_B08,
       NULL dEmi_B09,
       TO_CHAR(V.DEMI, 'YYYY-MM-DD') || 'T' || TO_CHAR(V.DEMI, 'HH24:MI:SS') || NVL(UFE.FUSO_HORARIO, '-03:00') dhEmi_B09,
       CASE WHEN V.DSAIENT IS NOT NULL THEN
            TO_CHAR(V.DSAIENT, 'YYYY-MM-DD') || 'T' || TO_CHAR(V.DSAIENT, 'HH24:MI:SS') || NVL(UFE.FUSO_HORARIO, '-03:00') END dhSaiEnt_B10,
       NULL dSaiEnt_B10, NULL hSaiEnt_B10a,
       V.TIPO_DOCUMENTO tpNF_B11,
       CASE WHEN V.UF_DEST = 'EX' THEN 3 WHEN V.UF_DEST = V.UF_EMIT THEN 1 ELSE 2 END idDest_B11a,
       V.CMUN_EMIT cMunFG_B12,
       1 tpImp_B21,
       NVL(N.FORMA_EMISSAO, 1) tpEmis_B22,
       SUBSTR(V.CHAVE_ACESSO_NFE, 44, 1) cDV_B23,
       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) tpAmb_B24,
       NVL(N.FINALIDADE_EMISSAO, 1) finNFe_B25,
       CASE WHEN NVL(C.CONSUMIDOR_FINAL, 0) = 1 OR NVL(N.VALOR_ICMS_UF_DEST, 0) > 0 OR TRIM(V.IE_DEST) IS NULL
                 OR NVL(N.DEST_IND_IE, 1) IN (9, 2)
            THEN 1 ELSE 0 END indFinal_B25a,
       CASE WHEN NVL(N.FINALIDADE_EMISSAO, 1) IN (2, 3) THEN 0 ELSE 9 END indPres_B25b,
       CASE WHEN TRUNC(SYSDATE) >= KARVO_PDV.DATAVIGENCIANOTATECNICA('2020.006', V.CODIGO_EMPRESA,
                                       NVL(N.CODIGO_MODELO, '55'), 1, :AMBIENTE)
            THEN CASE WHEN V.TIPO_DOCUMENTO = 1 THEN NVL(N.UTILIZA_INTERMEDIADOR, 0) ELSE 0 END END indIntermed_b25c,
       0 procEmi_B26,
       NVL(VP.VERSAO_PROCESSO_EMISSAO_NFE, 'KARVO 1.0') verProc_B27,
       CASE WHEN N.DATA_CONTINGENCIA IS NOT NULL THEN TO_CHAR(N.DATA_CONTINGENCIA, 'YYYY-MM-DD') || 'T' ||
            TO_CHAR(N.DATA_CONTINGENCIA, 'HH24:MI:SS') || NVL(UFE.FUSO_HORARIO, '-03:00') END dhCont_B28,
       N.JUSTIFICATIVA_CONTINGENCIA xJust_B29,
       CASE WHEN NVL(E.TIPO_PESSOA, 'J') <> 'F' THEN KARVO.SO_NUMERO(V.CNPJ_EMIT) END CNPJ_C02,
       CASE WHEN E.TIPO_PESSOA = 'F' THEN KARVO.SO_NUMERO(V.CNPJ_EMIT) END CPF_C02a,
       V.XNOME_EMIT xNome_C03, V.XFANT_EMIT xFant_C04, V.XLGR_EMIT xLgr_C06, V.NRO_EMIT nro_C07, V.XCPL_EMIT xCpl_C08,
       V.XBAIRRO_EMIT xBairro_C09, V.CMUN_EMIT cMun_C10, V.XMUN_EMIT xMun_C11, V.UF_EMIT UF_C12,
       KARVO.SO_NUMERO(V.CEP_EMIT) CEP_C13, '1058' cPais_C14, 'BRASIL' xPais_C15, KARVO.SO_NUMERO(V.FONE_EMIT) fone_C16,
       KARVO.SO_NUMERO(V.IE_EMIT) IE_C17, V.IEST IEST_C18, NVL(E.REGIME_TRIBUTARIO, 3) CRT_C21,
       CASE WHEN V.UF_DEST = 'EX' OR TRIM(V.CNPJ_DEST) IS NULL THEN ' '
            WHEN LENGTH(KARVO.SO_NUMERO(V.CNPJ_DEST)) = 14 THEN KARVO.SO_NUMERO(V.CNPJ_DEST) END CNPJ_E02,
       CASE WHEN V.UF_DEST <> 'EX' AND LENGTH(KARVO.SO_NUMERO(V.CNPJ_DEST)) < 14
            THEN KARVO.SO_NUMERO(V.CNPJ_DEST) END CPF_E03,
       CASE WHEN V.UF_DEST = 'EX' THEN NVL(N.DEST_ID_ESTRANGEIRO, ' ') END idEstrangeiro_E03a,
       CASE WHEN NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) = 2
            THEN 'NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL' ELSE V.XNOME_DEST END xNome_E04,
       V.XLGR_DEST xLgr_E06, V.NRO_DEST nro_E07, V.XCPL_DEST xCpl_E08, V.XBAIRRO_DEST xBairro_E09, V.CMUN_DEST cMun_E10,
       V.XMUN_DEST xMun_E11, V.UF_DEST UF_E12, KARVO.SO_NUMERO(V.CEP_DEST) CEP_E13, '1058' cPais_E14,
       'BRASIL' xPais_E15, KARVO.SO_NUMERO(V.FONE_DEST) fone_E16,
       NVL(N.DEST_IND_IE, 1) indIEDest_E16a,
       CASE WHEN NVL(N.DEST_IND_IE, 1) NOT IN (9, 2) THEN KARVO.SO_NUMERO(V.IE_DEST) END IE_E17,
       KARVO.SO_NUMERO(V.ISUF_DEST) ISUF_E18,
       SUBSTR(N.DEST_EMAIL, 1, 60) email_E19,
       CASE WHEN (NVL(E.REGIME_TRIBUTARIO, 3) = 1 AND :existeCST900 = 0) OR :existeCSTMonofasica = 1 THEN '0'
            ELSE TO_CHAR(NVL(V.VBC, 0), 'FM999999999990.00') END vBC_W03,
       CASE WHEN (NVL(E.REGIME_TRIBUTARIO, 3) = 1 AND :existeCST900 = 0) OR :existeCSTMonofasica = 1 THEN '0'
            WHEN SUBSTR(TRIM(NVL(P.VERSAO_XML, '4.00')), 1, 1) = '3' THEN TO_CHAR(NVL(V.VICMS, 0), 'FM999999999990.00')
            ELSE TO_CHAR(NVL(V.VICMS, 0) - NVL(N.VALOR_FCP, 0), 'FM999999999999990.00') END vICMS_W04,
       '0' vICMSDeson_W04a,
       CASE WHEN /*DIFAL*/ THEN TO_CHAR(NVL(N.VALOR_FCP_UF_DEST, 0), 'FM999999999999990.00') END vFCPUFDest_W04c,
       CASE WHEN /*DIFAL*/ THEN TO_CHAR(NVL(N.VALOR_ICMS_UF_DEST, 0), 'FM999999999999990.00') END vICMSUFDest_W04e,
       CASE WHEN /*DIFAL*/ THEN TO_CHAR(NVL(N.VALOR_ICMS_UF_REMET, 0), 'FM999999999999990.00') END vICMSUFRemet_W04g,
       CASE WHEN SUBSTR(TRIM(NVL(P.VERSAO_XML, '4.00')), 1, 1) = '3' THEN NULL
            WHEN :difalConsumidorFinal = 1 AND /*CONSUMIDOR_INTERESTADUAL*/ THEN '0'
            ELSE TO_CHAR(NVL(N.VALOR_FCP, 0), 'FM999999999999990.00') END vFCP_W04h,
       TO_CHAR(NVL(V.VBCST, 0), 'FM999999999990.00') vBCST_W05,
       CASE WHEN SUBSTR(TRIM(NVL(P.VERSAO_XML, '4.00')), 1, 1) = '3' OR :fcpSTSeparado = 0
            THEN TO_CHAR(NVL(V.VST, 0), 'FM999999999990.00')
            ELSE TO_CHAR(NVL(V.VST, 0) - NVL(N.VALOR_FCP_ST, 0), 'FM999999999999990.00') END vST_W06,
       CASE WHEN SUBSTR(TRIM(NVL(P.VERSAO_XML, '4.00')), 1, 1) <> '3' AND :fcpSTSeparado = 1
            THEN TO_CHAR(NVL(N.VALOR_FCP_ST, 0), 'FM999999999999990.00') END vFCPST_W06a,
       NULL vFCPSTRet_W06b,
       CASE WHEN :existeCSTMonofasica = 1 THEN TO_CHAR(NVL(V.VBC, 0), 'FM99999999990.0000') END qBCMono_W06b1,
       CASE WHEN :existeCSTMonofasica = 1 THEN TO_CHAR(NVL(V.VICMS, 0), 'FM999999999990.00') END vICMSMono_W06c,
       CASE WHEN NVL(N.QTDE_BC_MONO_RETEN, 0) > 0 OR :existeCSTMonofasica = 1
            THEN TO_CHAR(NVL(N.QTDE_BC_MONO_RETEN, 0), 'FM99999999990.0000') END qBCMonoReten_W06c1,
       CASE WHEN NVL(N.VALOR_ICMS_MONO_RETEN, 0) > 0 OR :existeCSTMonofasica = 1
            THEN TO_CHAR(NVL(N.VALOR_ICMS_MONO_RETEN, 0), 'FM999999999990.00') END vICMSMonoReten_W06d,
       CASE WHEN NVL(N.QTDE_BC_MONO_RET, 0) > 0 OR :existeCSTMonofasica = 1
            THEN TO_CHAR(NVL(N.QTDE_BC_MONO_RET, 0), 'FM99999999990.0000') END qBCMonoRet_W06d1,
       CASE WHEN NVL(N.VALOR_ICMS_MONO_RET, 0) > 0 OR :existeCSTMonofasica = 1
            THEN TO_CHAR(NVL(N.VALOR_ICMS_MONO_RET, 0), 'FM999999999990.00') END vICMSMonoRet_W06e,
       TO_CHAR(NVL(V.VPROD, 0), 'FM999999999990.00') vProd_W07,
       TO_CHAR(NVL(V.VFRETE, 0), 'FM999999999990.00') vFrete_W08,
       TO_CHAR(NVL(V.VSEG, 0), 'FM999999999990.00') vSeg_W09,
       TO_CHAR(NVL(V.VDESC, 0), 'FM999999999990.00') vDesc_W10,
       '0' vII_W11,
       TO_CHAR(NVL(V.VIPI, 0), 'FM999999999990.00') vIPI_W12,
       '0' vIPIDevol_W12a,
       TO_CHAR(NVL(V.VPIS, 0), 'FM999999999990.00') vPIS_W13,
       TO_CHAR(NVL(V.VCOFINS, 0), 'FM999999999990.00') vCOFINS_W14,
       TO_CHAR(NVL(V.VOUTRO, 0), 'FM999999999990.00') vOutro_W15,
       TO_CHAR(NVL(V.VNF, 0), 'FM999999999990.00') vNF_W16,
       TO_CHAR(NVL(N.VALOR_TRIBUTOS, 0), 'FM999999999990.00') vTotTrib_W16a,
       NVL(V.MOD_FRETE, 9) modFrete_X02,
       CASE WHEN NVL(V.UF_TRANSP, ' ') <> 'EX' AND LENGTH(KARVO.SO_NUMERO(V.CNPJ_TRANSP)) = 14
            THEN KARVO.SO_NUMERO(V.CNPJ_TRANSP) END CNPJ_X04,
       CASE WHEN NVL(V.UF_TRANSP, ' ') <> 'EX' AND LENGTH(KARVO.SO_NUMERO(V.CNPJ_TRANSP)) < 14
            THEN KARVO.SO_NUMERO(V.CNPJ_TRANSP) END CPF_X05,
       CASE WHEN TRIM(V.CNPJ_TRANSP) IS NOT NULL OR V.UF_TRANSP = 'EX' THEN V.XNOME_TRANSP END xNome_X06,
       CASE WHEN TRIM(V.CNPJ_TRANSP) IS NOT NULL OR V.UF_TRANSP = 'EX' THEN KARVO.SO_NUMERO(V.IE_TRANSP) END IE_X07,
       CASE WHEN TRIM(V.CNPJ_TRANSP) IS NOT NULL OR V.UF_TRANSP = 'EX' THEN V.XENDER_TRANSP END xEnder_X08,
       CASE WHEN TRIM(V.CNPJ_TRANSP) IS NOT NULL OR V.UF_TRANSP = 'EX' THEN V.XMUN_TRANSP END xMun_X09,
       CASE WHEN TRIM(V.CNPJ_TRANSP) IS NOT NULL OR V.UF_TRANSP = 'EX' THEN V.UF_TRANSP END UF_X10,
       CASE WHEN NVL(N.RET_TRANSP_VALOR_ICMS, 0) <> 0
            THEN TO_CHAR(NVL(N.RET_TRANSP_VALOR_SERVICO, 0), 'FM999999999990.00') END vServ_X12,
       CASE WHEN NVL(N.RET_TRANSP_VALOR_ICMS, 0) <> 0
            THEN TO_CHAR(NVL(N.RET_TRANSP_BASE_ICMS, 0), 'FM999999999990.00') END vBCRet_X13,
       CASE WHEN NVL(N.RET_TRANSP_VALOR_ICMS, 0) <> 0
            THEN TO_CHAR(NVL(N.RET_TRANSP_ALIQUOTA_ICMS, 0), 'FM990.0000') END pICMSRet_X14,
       CASE WHEN NVL(N.RET_TRANSP_VALOR_ICMS, 0) <> 0
            THEN TO_CHAR(N.RET_TRANSP_VALOR_ICMS, 'FM999999999990.00') END vICMSRet_X15,
       CASE WHEN NVL(N.RET_TRANSP_VALOR_ICMS, 0) <> 0 THEN N.RET_TRANSP_CFOP END CFOP_X16,
       CASE WHEN NVL(N.RET_TRANSP_VALOR_ICMS, 0) <> 0 THEN V.CMUN_EMIT END cMunFG_X17,
       CASE WHEN /*VEICULO*/ THEN UPPER(REPLACE(REPLACE(REPLACE(V.PLACA, '-', ''), ' ', ''), '.', '')) END placa_X19,
       CASE WHEN /*VEICULO*/ THEN NVL(V.UF_PLACA, KARVO_FRO.PKG_EQUIPAMENTO.UF_PLACA(V.PLACA)) END UF_X20,
       CASE WHEN /*VEICULO*/ THEN V.RNTC END RNTC_X21,
       CASE WHEN /*VEICULO*/ THEN UPPER(REPLACE(REPLACE(REPLACE(RB.PLACA, '-', ''), ' ', ''), '.', '')) END placa_X23,
       CASE WHEN /*VEICULO*/ AND TRIM(RB.PLACA) IS NOT NULL
            THEN KARVO_FRO.PKG_EQUIPAMENTO.UF_PLACA(RB.PLACA) END UF_X24,
       V.QVOL qVol_X27, V.ESP esp_X28, V.MARCA marca_X29,
       TO_CHAR(V.PESOL, 'FM999999999990.000') pesoL_X31, TO_CHAR(V.PESOB, 'FM999999999990.000') pesoB_X32,
       V.NLACRE nLacre_X34,
       V.INFADFISCO infAdFisco_Z02, V.INFCPL infCpl_Z03,
       :impressora_edoc impressora,
       KARVO.SO_NUMERO(P.CNPJ_RESP_TECNICO) CNPJ_ZD02, P.CONTATO_RESP_TECNICO XCONTATO_ZD04,
       P.EMAIL_RESP_TECNICO EMAIL_ZD05, P.FONE_RESP_TECNICO FONE_ZD06,
       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 AND :hashCSRT IS NOT NULL
             AND TRUNC(SYSDATE) >= KARVO_PDV.DATAVIGENCIANOTATECNICA('2020.005', V.CODIGO_EMPRESA,
                                        NVL(N.CODIGO_MODELO, '55'), 1.20, :AMBIENTE)
            THEN P.ID_CSRT_RESP_TECNICO END idCSRT_ZD08,
       CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 AND :hashCSRT IS NOT NULL
             AND TRUNC(SYSDATE) >= KARVO_PDV.DATAVIGENCIANOTATECNICA('2020.005', V.CODIGO_EMPRESA,
                                        NVL(N.CODIGO_MODELO, '55'), 1.20, :AMBIENTE)
            THEN :hashCSRT END hashCSRT_ZD09,
       V.ID_NOTA id_nota
  FROM /*NOTA*/ V
  JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = V.CODIGO_EMPRESA
  LEFT JOIN KARVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA
  LEFT JOIN KARVO_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = V.CODIGO_EMPRESA
  LEFT JOIN KARVO_FIN.CLIENTE C ON C.ID_ENTIDADE = N.ID_ENTIDADE_DEST
  LEFT JOIN KARVO_MAT.ESTADO UFE ON UFE.UF = V.UF_EMIT
  LEFT JOIN (SELECT S.SEQUENCIAL_NOTA_SAIDA,
                    CASE WHEN NVL(RO.TRANSBORDO_CARGA, 0) = 1 AND RM.SEQUENCIAL_ROMANEIO IS NOT NULL
                         THEN NVL(TRIM(RM.PLACA_SEGUNDO_REBOQUE), RM.PLACA_REBOQUE)
                         ELSE NVL(TRIM(RO.PLACA_SEGUNDO_REBOQUE), RO.PLACA_REBOQUE) END PLACA
               FROM KARVO_MAT.NOTA_SAIDA S
               JOIN KARVO_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = S.SEQUENCIAL_ROMANEIO
               LEFT JOIN KARVO_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO_MESTRE) RB
         ON RB.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
 WHERE V.ID_NOTA = :id_nota
   AND V.VISUALIZAR = 1)");

// A non-contributor final consumer in another state.
const QString kConsumidorInterestadual =
    QStringLiteral("NVL(N.DEST_IND_IE, 1) = 9 AND V.UF_DEST <> V.UF_EMIT AND V.UF_DEST <> 'EX'");
// The interstate destination totals: with a destination ICMS; the manager
// console's layout 4.00 only for such a consumer.
const QString kDifal = QStringLiteral("NVL(N.VALOR_ICMS_UF_DEST, 0) > 0 AND (:difalConsumidorFinal = 0 OR "
                                      "SUBSTR(TRIM(NVL(P.VERSAO_XML, '4.00')), 1, 1) = '3' OR (%1))")
                           .arg(kConsumidorInterestadual);
// The vehicle and its trailer: within the city when the company sends no
// carrier between cities, else within the state or for an export.
const QString kVeiculo = QStringLiteral("((:NAO_ENVIA_TRANSP = 1 AND V.XMUN_DEST = V.XMUN_EMIT) OR "
                                        "(:NAO_ENVIA_TRANSP = 0 AND (V.UF_DEST = V.UF_EMIT OR V.UF_DEST = 'EX')))");

QString tagsNFe(const QString& fonte) {
    return QString(kTagsNFe)
        .replace(QStringLiteral("/*DIFAL*/"), kDifal)
        .replace(QStringLiteral("/*CONSUMIDOR_INTERESTADUAL*/"), kConsumidorInterestadual)
        .replace(QStringLiteral("/*VEICULO*/"), kVeiculo)
        .replace(QStringLiteral("/*NOTA*/"), fonte);
}

// The referenced documents, one query per origin, in the order they are written.
struct Referencia {
    const char* consulta;
    // Bound to :origem, and it also picks which columns of kTagsReferencia are filled.
    const char* origem;
};
// The array order is the order of the Nref parts in the text. Each entry costs one query per
// header row, so the nine entries run nine queries even for a note that refers to nothing.
const Referencia kReferencias[] = {
    {"Q_TagsNFeRefComplementoEntrada", "CE"}, {"Q_nfRef_Exportacao_indireta", "EI"},
    {"Q_TagsNFeRefDevolucao", "DV"},          {"Q_TagsNFeRefEntradaDocumentos", "DE"},
    {"Q_TagsNFeRefSaidaDocumentos", "DS"},    {"Q_TagsNFeRefECF", "EC"},
    {"Q_TagsNFeRefCupom", "CP"},              {"Q_TagsNFeRefNotasProdutor", "NP"},
    {"Q_TagsNFeRefDevolucaoExportIndireta", "DX"},
};

// One SELECT serves all origins, and its CASEs leave the columns of the other shapes null. Origin
// NP fills the BA11 to BA18 columns, EC fills BA21 to BA23, and the rest give just the access key.
// An NP row whose document has 11 digits fills CPF_BA14 and leaves CNPJ_BA13 null; one with 14
// digits does the reverse. A new origin falls into the access-key shape unless it is added to the
// CASEs.
const QString kTagsReferencia = QStringLiteral(R"(/*9038*/
SELECT CASE WHEN R.ORIGEM NOT IN ('EC', 'NP') THEN R.CHAVE_ACESSO END refNFe_BA02,
       CASE WHEN R.ORIGEM = 'NP' THEN R.CODIGO_UF END cUF_BA11,
       CASE WHEN R.ORIGEM = 'NP' THEN R.ANO_MES END AAMM_BA12,
       CASE WHEN R.ORIGEM = 'NP' AND LENGTH(KARVO.SO_NUMERO(R.CNPJ_CPF)) = 14 THEN KARVO.SO_NUMERO(R.CNPJ_CPF) END CNPJ_BA13,
       CASE WHEN R.ORIGEM = 'NP' AND LENGTH(KARVO.SO_NUMERO(R.CNPJ_CPF)) < 14 THEN KARVO.SO_NUMERO(R.CNPJ_CPF) END CPF_BA14,
       CASE WHEN R.ORIGEM = 'NP' THEN NVL(R.INSCRICAO_ESTADUAL, 'ISENTO') END IE_BA15,
       CASE WHEN R.ORIGEM = 'NP' THEN NVL(R.MODELO, '04') END mod_BA16,
       CASE WHEN R.ORIGEM = 'NP' THEN NVL(R.SERIE, '0') END serie_BA17,
       CASE WHEN R.ORIGEM = 'NP' THEN R.NUMERO END nNF_BA18,
       CASE WHEN R.ORIGEM = 'EC' THEN NVL(R.MODELO, '2D') END mod_BA21,
       CASE WHEN R.ORIGEM = 'EC' THEN R.NUMERO_ECF END nECF_BA22,
       CASE WHEN R.ORIGEM = 'EC' THEN R.NUMERO_COO END nCOO_BA23,
       R.ID_NOTA_FISCAL id_nota
  FROM KARVO_NFE.NOTA_FISCAL_REFERENCIADA R
 WHERE R.ID_NOTA_FISCAL = :id_nota
   AND R.ORIGEM = :origem
 ORDER BY R.ID_NOTA_FISCAL_REFERENCIADA)");

// The invoice line sums the note's instalments above zero: 100.00 and 50.50 give 150.50 as both
// original and net value. The GROUP BY matters for the empty case. Without it SUM would return one
// row of nulls, while with it a note without instalments returns no row, and the caller takes that
// as no billing at all.
const QString kTagsFatura = QStringLiteral(R"(/*9038*/
SELECT TO_CHAR(F.NNF) nFat_Y03,
       TO_CHAR(SUM(F.VDUP), 'FM999999999990.00') vOrig_Y04,
       CASE WHEN :ambiente = 2 OR TRUNC(SYSDATE) >= TO_DATE('03/09/2018', 'DD/MM/YYYY')
            THEN '0.00' END vDesc_Y05,
       TO_CHAR(SUM(F.VDUP), 'FM999999999990.00') vLiq_Y06,
       F.ID_NOTA_FISCAL id_nota
  FROM (SELECT V.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO NNF, V.VDUP
          FROM KARVO_NFE.VW_FATURA2 V
          JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL
         WHERE V.ID_NOTA_FISCAL = :id_nota AND V.VDUP > 0) F
 GROUP BY F.ID_NOTA_FISCAL, F.NNF)");

// Takes the same rows as the invoice query, V.VDUP > 0, so the instalments add up to the invoice
// total; change both filters together. The numbering and the final ORDER BY use the same keys, so
// the text runs 001, 002, 003 by due date, with ID_FATURA settling equal dates.
const QString kTagsDuplicatas = QStringLiteral(R"(/*9038*/
SELECT LPAD(TO_CHAR(ROW_NUMBER() OVER (ORDER BY V.DVENC, V.ID_FATURA)), 3, '0') nDup_Y08,
       V.DVENC dVenc_Y09,
       TO_CHAR(V.VDUP, 'FM999999999990.00') vDup_Y10,
       V.ID_FATURA chave
  FROM KARVO_NFE.VW_FATURA2 V
 WHERE V.ID_NOTA_FISCAL = :id_nota AND V.VDUP > 0
 ORDER BY V.DVENC, V.ID_FATURA)");

// Nothing of the note's export shipment is kept yet: no row.
const QString kTagsExportacao = QStringLiteral(R"(/*9038*/
SELECT NULL UFSaidaPais_ZA02, NULL xLocExporta_ZA03, N.ID_NOTA_FISCAL id_nota
  FROM KARVO_NFE.NOTA_FISCAL N
 WHERE N.ID_NOTA_FISCAL = :id_nota AND N.DEST_UF = 'EX' AND 1 = 0)");

// The order's text on a branch's outgoing note, the settlement's early-slaughter
// incentive map; the first with a text is written.
const QString kObsCont = QStringLiteral(R"(/*9038*/
SELECT O.xCampo_Z05, O.xTexto_Z06, O.id_nota
  FROM (SELECT 1 ORDEM, 'Filial' xCampo_Z05, TRIM(P.OBS_CONT) xTexto_Z06, N.ID_NOTA_FISCAL id_nota
          FROM KARVO_NFE.NOTA_FISCAL N
          JOIN KARVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
          JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
         WHERE N.ID_NOTA_FISCAL = :id_nota AND N.TIPO_DOCUMENTO = 1 AND N.ORIGEM = 'F'
        UNION ALL
        SELECT 2 ORDEM, 'Precoce_MS' xCampo_Z05, KARVO_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE(A.ID_ACERTO) xTexto_Z06,
               N.ID_NOTA_FISCAL id_nota
          FROM KARVO_NFE.NOTA_FISCAL N
          JOIN KARVO_PEC.ACERTO_NOTA_FISCAL A ON A.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA
         WHERE N.ID_NOTA_FISCAL = :id_nota AND NVL(N.TIPO_DOCUMENTO, 0) = 0) O
 WHERE O.xTexto_Z06 IS NOT NULL
 ORDER BY O.ORDEM)");

// The digits of the entity's document choose the tag: 14 go to CNPJ_GA02, fewer go to CPF_GA03. A
// null document has a null length in Oracle, so neither CASE matches and both columns are null.
const QString kTagsAutorizaXML = QStringLiteral(R"(/*9038*/
SELECT CASE WHEN LENGTH(KARVO.SO_NUMERO(E.CPF_CNPJ)) = 14 THEN KARVO.SO_NUMERO(E.CPF_CNPJ) END CNPJ_GA02,
       CASE WHEN LENGTH(KARVO.SO_NUMERO(E.CPF_CNPJ)) < 14 THEN KARVO.SO_NUMERO(E.CPF_CNPJ) END CPF_GA03,
       A.ID_NOTA_FISCAL id_nota
  FROM KARVO_NFE.NOTA_FISCAL_AUTORIZA_XML A
  JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = A.ID_ENTIDADE
 WHERE A.ID_NOTA_FISCAL = :id_nota
 ORDER BY A.ID_NOTA_FISCAL_AUTORIZA_XML)");

// TAG_ICMS holds three characters, and the last two are the CST: for a company of regime 3, '020'
// gives CST 20 with base, rate and value, while '060' gives CST 60 without them. For regime 1 the
// ten listed codes go whole to CSOSN_N12a, with CST null and origin 0. nItem_H02 is counted here,
// so items stored as 10 and 20 come out as 1 and 2. The EAN subquery is grouped to one row per
// product and company, so that its join cannot repeat an item.
const QString kTagsItem = QStringLiteral(R"(/*9038*/
SELECT ROW_NUMBER() OVER (ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA) nItem_H02,
       I.CODIGO_PRODUTO cProd_I02,
       CASE WHEN :INSTALACAO = 'ZEREZIDIDIV' AND NVL(PR.CONTA_QUANTIDADE_EXPEDIDA, 0) = 1
                 AND NVL(PR.QUANTIDADE_EMBALAGEM, 0) > 1
            THEN CASE WHEN KARVO.VALIDA_GTIN(PE.CODIGO_EAN) = 1 THEN PE.CODIGO_EAN
                      ELSE NVL(I.CODIGO_EAN, 'SEM GTIN') END
            ELSE NVL(I.CODIGO_DUN14, NVL(I.CODIGO_EAN, 'SEM GTIN')) END cEAN_I03,
       CASE WHEN TRUNC(SYSDATE) >= KARVO_PDV.DATAVIGENCIANOTATECNICA('2020.005', N.CODIGO_EMPRESA, :MODELO_DOC, 1, :AMBIENTE)
            THEN TRIM(I.CODIGO_BARRA) END cBarra_I03a,
       CASE WHEN TRIM(I.ITEM_PEDIDO_CLIENTE) IS NOT NULL THEN TRIM(I.ITEM_PEDIDO_CLIENTE) || ' - ' || I.DESCRICAO
            ELSE I.DESCRICAO END xProd_I04,
       I.NCM NCM_I05,
       I.CFOP CFOP_I08,
       I.UNIDADE uCom_I09,
       CASE WHEN I.TIPO_DEVOLUCAO = 'V' THEN '0' ELSE TO_CHAR(I.QUANTIDADE, 'FM99999999990.0000') END qCom_I10,
       TO_CHAR(I.VALOR_UNITARIO, 'FM9999999990.0000000000') vUnCom_I10a,
       TO_CHAR(I.TOTAL_ITEM, 'FM999999999990.00') vProd_I11,
       NVL(I.CODIGO_EAN, 'SEM GTIN') cEANTrib_I12,
       CASE WHEN TRUNC(SYSDATE) >= KARVO_PDV.DATAVIGENCIANOTATECNICA('2020.005', N.CODIGO_EMPRESA, :MODELO_DOC, 1, :AMBIENTE)
            THEN TRIM(I.CODIGO_BARRA_TRIB) END cBarraTrib_I71,
       I.UNIDADE uTrib_I13,
       CASE WHEN I.TIPO_DEVOLUCAO = 'V' THEN '0' ELSE TO_CHAR(I.QUANTIDADE, 'FM99999999990.0000') END qTrib_I14,
       TO_CHAR(I.VALOR_UNITARIO, 'FM9999999990.0000000000') vUnTrib_I14a,
       1 indTot_I17b,
       CASE WHEN NVL(E.REGIME_TRIBUTARIO, 3) = 1 AND NVL(I.TAG_ICMS, '000') IN
                 ('101', '102', '103', '201', '202', '203', '300', '400', '500', '900') THEN 0
            ELSE NVL(I.ORIGEM_MERCADORIA, 0) END orig_N11,
       CASE WHEN NOT (NVL(E.REGIME_TRIBUTARIO, 3) = 1 AND NVL(I.TAG_ICMS, '000') IN
                 ('101', '102', '103', '201', '202', '203', '300', '400', '500', '900'))
            THEN SUBSTR(NVL(I.TAG_ICMS, '000'), 2, 2) END CST_N12,
       CASE WHEN SUBSTR(NVL(I.TAG_ICMS, '000'), 2, 2) IN ('00', '10', '20', '51', '70', '90') THEN 3 END modBC_N13,
       CASE WHEN SUBSTR(NVL(I.TAG_ICMS, '000'), 2, 2) IN ('00', '10', '20', '51', '70', '90')
            THEN TO_CHAR(NVL(I.BASE_ICMS, 0), 'FM999999999990.00') END vBC_N15,
       CASE WHEN SUBSTR(NVL(I.TAG_ICMS, '000'), 2, 2) IN ('00', '10', '20', '51', '70', '90')
            THEN TO_CHAR(NVL(I.ALIQUOTA_ICMS, 0), 'FM990.0000') END pICMS_N16,
       CASE WHEN SUBSTR(NVL(I.TAG_ICMS, '000'), 2, 2) IN ('00', '10', '20', '51', '70', '90')
            THEN TO_CHAR(NVL(I.VALOR_ICMS, 0), 'FM999999999990.00') END vICMS_N17,
       CASE WHEN NVL(E.REGIME_TRIBUTARIO, 3) = 1 AND NVL(I.TAG_ICMS, '000') IN
                 ('101', '102', '103', '201', '202', '203', '300', '400', '500', '900') THEN I.TAG_ICMS END CSOSN_N12a,
       NVL(I.CODIGO_ENQUADRAMENTO_IPI, '999') cEnq_O06,
       NVL(I.CST_IPI, '53') CST_O09,
       CASE WHEN NVL(I.CST_IPI, '53') IN ('00', '49', '50', '99') THEN TO_CHAR(NVL(I.TOTAL_ITEM, 0), 'FM999999999990.00') END vBC_O10,
       CASE WHEN NVL(I.CST_IPI, '53') IN ('00', '49', '50', '99') THEN TO_CHAR(NVL(I.ALIQUOTA_IPI, 0), 'FM990.0000') END pIPI_O13,
       CASE WHEN NVL(I.CST_IPI, '53') IN ('00', '49', '50', '99') THEN TO_CHAR(NVL(I.VALOR_IPI, 0), 'FM999999999990.00') END vIPI_O14,
       CASE WHEN EXISTS (SELECT 1 FROM KARVO_NFE.ITEM_NOTA_DI D WHERE D.ID_ITEM_NOTA = I.ID_ITEM_NOTA)
            THEN '0.00' END vBC_P02,
       CASE WHEN EXISTS (SELECT 1 FROM KARVO_NFE.ITEM_NOTA_DI D WHERE D.ID_ITEM_NOTA = I.ID_ITEM_NOTA)
            THEN '0.00' END vDespAdu_P03,
       CASE WHEN EXISTS (SELECT 1 FROM KARVO_NFE.ITEM_NOTA_DI D WHERE D.ID_ITEM_NOTA = I.ID_ITEM_NOTA)
            THEN '0.00' END vII_P04,
       CASE WHEN EXISTS (SELECT 1 FROM KARVO_NFE.ITEM_NOTA_DI D WHERE D.ID_ITEM_NOTA = I.ID_ITEM_NOTA)
            THEN '0.00' END vIOF_P05,
       NVL(I.CST_PIS, '07') CST_Q06,
       CASE WHEN NVL(I.CST_PIS, '07') IN ('01', '02') THEN TO_CHAR(NVL(I.TOTAL_ITEM, 0), 'FM999999999990.00') END vBC_Q07,
       CASE WHEN NVL(I.CST_PIS, '07') IN ('01', '02') THEN TO_CHAR(NVL(I.ALIQUOTA_PIS, 0), 'FM990.0000') END pPis_Q08,
       CASE WHEN NVL(I.CST_PIS, '07') IN ('01', '02') THEN TO_CHAR(NVL(I.VALOR_PIS, 0), 'FM999999999990.00') END vPIS_Q09,
       NVL(I.CST_COFINS, '07') CST_S06,
       CASE WHEN NVL(I.CST_COFINS, '07') IN ('01', '02') THEN TO_CHAR(NVL(I.TOTAL_ITEM, 0), 'FM999999999990.00') END vBC_S07,
       CASE WHEN NVL(I.CST_COFINS, '07') IN ('01', '02') THEN TO_CHAR(NVL(I.ALIQUOTA_COFINS, 0), 'FM990.0000') END pcofins_S08,
       CASE WHEN NVL(I.CST_COFINS, '07') IN ('01', '02') THEN TO_CHAR(NVL(I.VALOR_COFINS, 0), 'FM999999999990.00') END vcofins_S11,
       I.ID_ITEM_NOTA id_item_nota
  FROM /*ITENS*/ I
  JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN (SELECT SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, MAX(CODIGO_EAN) CODIGO_EAN FROM KARVO_VEN.PRODUTO_EAN
              WHERE PADRAO = '14' GROUP BY SEQUENCIAL_PRODUTO, CODIGO_EMPRESA) PE
         ON PE.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND PE.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal
 ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA)");

// %1 takes the item filter, and the item's id has to stay the last column, because linhasPorItem
// finds its key there. The AFRMM value is given for transport kind 1 alone. The ORDER BY decides
// which declaration comes first for an item, and the builder writes that one.
const QString kTagsItemDI = QStringLiteral(R"(/*9038*/
SELECT D.NUMERO_DI nDI_I19, TO_CHAR(D.DATA_DI, 'YYYY-MM-DD') dDI_I20, D.LOCAL_DESEMBARACO xLocDesemb_I21,
       D.UF_DESEMBARACO UFDesemb_I22, TO_CHAR(D.DATA_DESEMBARACO, 'YYYY-MM-DD') dDesemb_I23,
       D.TIPO_VIA_TRANSPORTE tpViaTransp_I23a,
       CASE WHEN D.TIPO_VIA_TRANSPORTE = 1 THEN TO_CHAR(NVL(D.VALOR_AFRMM, 0), 'FM999999999990.00') END vAFRMM_I23b,
       NVL(D.TIPO_INTERMEDIO, 1) tpIntermedio_I23c, D.CODIGO_EXPORTADOR cExportador_I24,
       D.ID_ITEM_NOTA id_item_nota
  FROM KARVO_NFE.ITEM_NOTA_DI D
 WHERE D.ID_ITEM_NOTA %1
 ORDER BY D.ID_ITEM_NOTA, D.ID_ITEM_NOTA_DI)");

// Additions belong to a declaration, not directly to an item, so the item id comes from the join
// with ITEM_NOTA_DI. A discount of zero or null stays null instead of becoming 0.00.
const QString kTagsItemDIAdicoes = QStringLiteral(R"(/*9038*/
SELECT A.NUMERO_ADICAO nAdicao_I26, A.SEQUENCIAL_ADICAO nSeqAdic_I27, A.CODIGO_FABRICANTE cFabricante_I28,
       CASE WHEN NVL(A.VALOR_DESCONTO, 0) > 0 THEN TO_CHAR(A.VALOR_DESCONTO, 'FM999999999990.00') END vDescDI_I29,
       A.NUMERO_DRAWBACK nDraw_I29a,
       D.ID_ITEM_NOTA id_item_nota
  FROM KARVO_NFE.ITEM_NOTA_DI_ADICAO A
  JOIN KARVO_NFE.ITEM_NOTA_DI D ON D.ID_ITEM_NOTA_DI = A.ID_ITEM_NOTA_DI
 WHERE D.ID_ITEM_NOTA %1
 ORDER BY D.ID_ITEM_NOTA, A.NUMERO_ADICAO, A.SEQUENCIAL_ADICAO, A.ID_ITEM_NOTA_DI_ADICAO)");

// The start date of the rule is in the WHERE, so before that day the query has no rows and the
// credit group is not written. Items with a zero or null credit are left out the same way. It is
// the one query of carregaItens that uses :MODELO_DOC and :AMBIENTE.
const QString kTagsItemCredPresumido = QStringLiteral(R"(/*9038*/
SELECT I.CODIGO_CREDITO_PRESUMIDO cCredPresumido_I05h,
       TO_CHAR(I.PERCENTUAL_CREDITO_PRESUMIDO, 'FM990.0000') pCredPresumido_I05i,
       TO_CHAR(I.VALOR_CREDITO_PRESUMIDO, 'FM999999999990.00') vCredPresumido_I05j,
       I.ID_ITEM_NOTA id_item_nota
  FROM KARVO_NFE.ITEM_NOTA I
  JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
 WHERE I.ID_ITEM_NOTA %1
   AND NVL(I.VALOR_CREDITO_PRESUMIDO, 0) > 0
   AND TRUNC(SYSDATE) >= KARVO_PDV.DATAVIGENCIANOTATECNICA('2019.001', N.CODIGO_EMPRESA, :MODELO_DOC, 1.62, :AMBIENTE))");

// Indirect exports recorded on the item itself. The quantity comes from the row, unlike that of
// containers, which is worked out in escreveExportacao.
const QString kDetExportIndireta = QStringLiteral(R"(/*9038*/
SELECT SUBSTR(X.REGISTRO_EXPORTACAO, 1, 12) nRE_I53, X.CHAVE_NFE_ENTRADA chNFe_I54,
       TO_CHAR(X.QUANTIDADE_EXPORTADA, 'FM99999999990.0000') qExport_I55,
       X.ID_ITEM_NOTA id_item_nota
  FROM KARVO_NFE.ITEM_NOTA_EXPORTACAO X
 WHERE X.ID_ITEM_NOTA %1
 ORDER BY X.ID_ITEM_NOTA, X.ID_ITEM_NOTA_EXPORTACAO)");

// The containers of an item; an item of a return note takes those of the
// item with the same product on the note it returns.
const QString kContainers = QStringLiteral(R"(/*9038*/
SELECT LPAD(SUBSTR(NVL(C.REGISTRO_EXPORTACAO, '0'), 1, 12), 12, '0') nRE_I53, C.CHAVE_NFE_ENTRADA chNFe_I54,
       TO_CHAR(I.QUANTIDADE, 'FM99999999990.0000') quantidade, C.ID_CONTAINER_EXPORT_INDIRETA ordem,
       I.ID_ITEM_NOTA id_item_nota
  FROM KARVO_NFE.ITEM_NOTA I
  JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  JOIN KARVO_VEN.CONTAINER_EXPORT_INDIRETA C ON C.ID_ITEM_NOTA = I.ID_ITEM_NOTA
 WHERE I.ID_ITEM_NOTA %1 AND NVL(N.FINALIDADE_EMISSAO, 1) <> 4
UNION ALL
SELECT LPAD(SUBSTR(NVL(C.REGISTRO_EXPORTACAO, '0'), 1, 12), 12, '0') nRE_I53, C.CHAVE_NFE_ENTRADA chNFe_I54,
       TO_CHAR(I.QUANTIDADE, 'FM99999999990.0000') quantidade, C.ID_CONTAINER_EXPORT_INDIRETA ordem,
       I.ID_ITEM_NOTA id_item_nota
  FROM KARVO_NFE.ITEM_NOTA I
  JOIN KARVO_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL
  JOIN KARVO_NFE.NOTA_FISCAL_REFERENCIADA R ON R.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND R.ORIGEM IN ('DV', 'DX')
  JOIN KARVO_NFE.NOTA_FISCAL O ON O.CHAVE_ACESSO_NFE = R.CHAVE_ACESSO
  JOIN KARVO_NFE.ITEM_NOTA OI ON OI.ID_NOTA_FISCAL = O.ID_NOTA_FISCAL AND OI.CODIGO_PRODUTO = I.CODIGO_PRODUTO
  JOIN KARVO_VEN.CONTAINER_EXPORT_INDIRETA C ON C.ID_ITEM_NOTA = OI.ID_ITEM_NOTA
 WHERE I.ID_ITEM_NOTA %1 AND N.FINALIDADE_EMISSAO = 4
 ORDER BY 5, 4)");

// Items without a drawback number give no row, so a lookup in DadosItens::drawback returns an
// empty string for them.
const QString kBuscaDrawBack = QStringLiteral(R"(/*9038*/
SELECT I.NUMERO_DRAWBACK numero_drawnback, I.ID_ITEM_NOTA id_item_nota
  FROM KARVO_NFE.ITEM_NOTA I
 WHERE I.ID_ITEM_NOTA %1 AND I.NUMERO_DRAWBACK IS NOT NULL)");

// One row per origin of the item's product: a fuel from two states gives two rows, and so two LA18
// groups. DECODE turns the state into its two-digit code, 'SP' into '35' for example, and gives
// null for a state not in the list. The data hangs on the product, so two items with the same
// product get the same origins.
const QString kOrigemCombustivel = QStringLiteral(R"(/*9038*/
SELECT NVL(O.INDICADOR_EXPORTACAO, 0) indImport_LA19,
       DECODE(O.UF_ORIGEM, 'RO', '11', 'AC', '12', 'AM', '13', 'RR', '14', 'PA', '15', 'AP', '16', 'TO', '17',
              'MA', '21', 'PI', '22', 'CE', '23', 'RN', '24', 'PB', '25', 'PE', '26', 'AL', '27', 'SE', '28',
              'BA', '29', 'MG', '31', 'ES', '32', 'RJ', '33', 'SP', '35', 'PR', '41', 'SC', '42', 'RS', '43',
              'MS', '50', 'MT', '51', 'GO', '52', 'DF', '53') cUFOrig_LA20,
       TO_CHAR(O.PERCENTUAL_ORIGEM_UF, 'FM9990.0000') pOrig_LA21,
       I.ID_ITEM_NOTA id_item_nota
  FROM KARVO_NFE.ITEM_NOTA I
  JOIN KARVO_VEN.PRODUTO_ORIGEM_COMBUSTIVEL O ON O.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE I.ID_ITEM_NOTA %1
 ORDER BY I.ID_ITEM_NOTA, O.ID_PRODUTO_ORIGEM_COMBUSTIVEL)");

// The item queries read one item, or every item of a note at once.
const QString kUmItem = QStringLiteral("= :id_item_nota");
const QString kItensDaNota =
    QStringLiteral("IN (SELECT I9.ID_ITEM_NOTA FROM KARVO_NFE.ITEM_NOTA I9 WHERE I9.ID_NOTA_FISCAL = :id_nota_fiscal)");

// What the item queries give, by item: each row's field lines.
struct DadosItens {
    using Linhas = QHash<double, QList<QStringList>>;
    // Outer key: the item id as a double, read with AsFloat both here and in the item loop, so
    // equal ids compare equal. Each row of a query is one inner list, in the order of the SQL. An
    // item without rows is simply absent.
    Linhas di, adicoes, credito, exportacao, combustivel;
    struct Container {
        // The export registration and the access key of the entry note; the key may be empty and
        // is then left out of the text.
        QString re, chave;
    };
    // Containers are kept raw, not as finished lines, since the share of each depends on how many
    // the item has.
    QHash<double, QList<Container>> containers;
    // quantidade is the quantity of the whole item, to be split among its containers; drawback is
    // the item's drawback number.
    QHash<double, QString> quantidade, drawback;
};

// Runs one item query and groups its rows by item, each row turned into its own list of field
// lines. The SQL must have exactly one kind of marker, %1, and must select the item id as its last
// column.
DadosItens::Linhas linhasPorItem(const QString& sql, const QString& filtro, Parametros params, int& contador) {
    DadosItens::Linhas r;
    Consulta c(sql.arg(filtro), params, contador);
    // The key column is found by position, so a column added after id_item_nota in one of these
    // statements would become the key.
    const int chave = c->FieldCount() - 1;
    for (; !c->Eof(); c->Next()) {
        QStringList l;
        adicionarCamposTX2(l, *c);
        // operator[] creates the item's list on its first row; appending keeps the ORDER BY of the
        // SQL within each item.
        r[c->Fields(chave)->AsFloat()].append(l);
    }
    return r;
}

// Loads the side data of items in one go. The filter and the id go together: kUmItem wants an item
// id, kItensDaNota wants a note id. n is the statement counter passed on to each query.
DadosItens carregaItens(const QString& filtro, double id, const QString& modelo, const QString& ambiente, int& n) {
    // The same number is bound under both names, and the filter decides which of the two
    // parameters exists in the SQL; the other is ignored by liga.
    const QVariant chave(id);
    DadosItens d;
    d.di = linhasPorItem(kTagsItemDI, filtro, {{"id_item_nota", chave}, {"id_nota_fiscal", chave}}, n);
    // The additions query joins the declarations, so without a declaration it could not return a
    // row; the test saves that statement.
    if (!d.di.isEmpty())
        d.adicoes = linhasPorItem(kTagsItemDIAdicoes, filtro, {{"id_item_nota", chave}, {"id_nota_fiscal", chave}}, n);
    d.credito = linhasPorItem(kTagsItemCredPresumido, filtro,
                              {{"id_item_nota", chave}, {"id_nota_fiscal", chave}, {"MODELO_DOC", modelo},
                               {"AMBIENTE", ambiente}},
                              n);
    // These come ready as lines, quantity included, and are written before the containers.
    d.exportacao = linhasPorItem(kDetExportIndireta, filtro, {{"id_item_nota", chave}, {"id_nota_fiscal", chave}}, n);
    d.combustivel = linhasPorItem(kOrigemCombustivel, filtro, {{"id_item_nota", chave}, {"id_nota_fiscal", chave}}, n);
    {
        // Read by hand instead of through linhasPorItem, because the quantity tag needs the number
        // of containers of the item, known once the rows are in. The SQL holds %1 in both halves
        // of its UNION, and a single arg() fills both.
        Consulta c(kContainers.arg(filtro), {{"id_item_nota", chave}, {"id_nota_fiscal", chave}}, n);
        for (; !c->Eof(); c->Next()) {
            const double item = c->FieldByName(QStringLiteral("id_item_nota"))->AsFloat();
            d.containers[item].append({c.texto("nRE_I53"), c.texto("chNFe_I54")});
            // Repeated on each container row of an item with the same value, so overwriting it
            // does no harm.
            d.quantidade[item] = c.texto("quantidade");
        }
    }
    {
        // One number per item; it is kept apart because it is written inside other groups or
        // alone, depending on what else the item has.
        Consulta c(kBuscaDrawBack.arg(filtro), {{"id_item_nota", chave}, {"id_nota_fiscal", chave}}, n);
        for (; !c->Eof(); c->Next())
            d.drawback[c->FieldByName(QStringLiteral("id_item_nota"))->AsFloat()] = c.texto("numero_drawnback");
    }
    return d;
}

// Writes the export groups of one item from three sources: recorded exports, then containers, then
// a bare drawback number. An item with a drawback number and two containers gets two detExport
// groups, each with the number and its own ExportInd. With the number alone it gets one detExport
// without ExportInd, and with none of the three nothing is written.
void escreveExportacao(QStringList& tx2, const DadosItens& d, double item) {
    const QString numero = d.drawback.value(item);
    // Tells the last step whether the drawback number has already gone out inside a group.
    bool algum = false;
    // Wraps the given lines in detExport and ExportInd. Both marks are closed in reverse order of
    // opening, so the inner part ends before the outer one, and the drawback number sits outside
    // ExportInd.
    auto grupo = [&](const std::function<void()>& linhas) {
        algum = true;
        tx2 << incluirParte(QStringLiteral("detExport"));
        if (!numero.isEmpty()) tx2 << QStringLiteral("nDraw_I51=") + numero;
        tx2 << incluirParte(QStringLiteral("ExportInd"));
        linhas();
        tx2 << salvarParte(QStringLiteral("ExportInd")) << salvarParte(QStringLiteral("detExport"));
    };
    for (const QStringList& l : d.exportacao.value(item)) grupo([&] { tx2 << l; });
    const QList<DadosItens::Container> containers = d.containers.value(item);
    if (!containers.isEmpty()) {
        // The item's quantity is divided by quotasContainer, with "0" standing in when no quantity
        // was read. The result is indexed by container below, so it must hold one share for each
        // of them.
        const QString q = d.quantidade.value(item);
        const QStringList quotas = quotasContainer(q.isEmpty() ? QStringLiteral("0") : q, int(containers.size()));
        for (int i = 0; i < containers.size(); ++i)
            grupo([&] {
                tx2 << QStringLiteral("NRE_I53=") + containers[i].re;
                // The key line is dropped when empty, while the registration and quantity lines
                // are written for every container.
                if (!containers[i].chave.isEmpty()) tx2 << QStringLiteral("CHNFE_I54=") + containers[i].chave;
                tx2 << QStringLiteral("QEXPORT_I55=") + quotas[i];
            });
    }
    // Reached with a number but no group, so the drawback would otherwise be lost from the text.
    if (!algum && !numero.isEmpty())
        tx2 << incluirParte(QStringLiteral("detExport")) << QStringLiteral("nDraw_I51=") + numero
            << salvarParte(QStringLiteral("detExport"));
}

// Writes one LA18 group per origin of the fuel, and nothing for an item whose product has no
// origins.
void escreveOrigemCombustivel(QStringList& tx2, const DadosItens& d, double item) {
    for (const QStringList& l : d.combustivel.value(item))
        tx2 << incluirParte(QStringLiteral("LA18")) << l << salvarParte(QStringLiteral("LA18"));
}

// A card sale: the order's collection species is a card whose acquirer is
// named by its integration kind, and the order's latest card transaction.
const QString kTagsNFePagamentoCartao = QStringLiteral(R"(/*9038*/
SELECT NVL(N.FORMA_PGTO_SEFAZ, '03') TPAG_YA02,
       CASE WHEN NVL(N.FORMA_PGTO_SEFAZ, '03') = '99' AND TRUNC(SYSDATE) >=
                 KARVO_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, NVL(:MODELO_DOC, '55'), 1.20, :AMBIENTE)
            THEN N.DESC_MEIO_PAGAMENTO_SEFAZ END xPag_YA02a,
       TO_CHAR(NVL(:VNF_REGISTRO, NVL(N.VALOR_TOTAL, 0)), 'FM999999999999990.00') VPAG_YA03,
       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NULL ELSE '1' END TPINTEGRA_YA04A,
       CASE WHEN TRUNC(SYSDATE) >=
                 KARVO_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, NVL(:MODELO_DOC, '55'), 1.10, :AMBIENTE)
            THEN CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NULL
                      WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED
                      ELSE KARVO.SO_NUMERO(CC.CNPJ) END
            ELSE KARVO.SO_NUMERO(CC.CNPJ) END CNPJ_YA05,
       DECODE(UPPER(TRIM(H.BANDEIRA)), 'VISA', '01', 'MASTERCARD', '02', 'AMEREICAN EXPRESS', '03', 'SOROCRED', '04',
              'DINERS CLUB', '05', 'ELO', '06', 'HIPERCARD', '07', 'AURA', '08', 'CABAL', '09', 'ALELO', '10',
              'BANES CARD', '11', 'CALCARD', '12', 'CREDZ', '13', 'DISCOVER', '14', 'GOODCARD', '15',
              'GREENCARD', '16', 'HIPER', '17', 'JCB', '18', 'MAIS', '19', 'MAXVAN', '20', 'POLICARD', '21',
              'REDECOMPRAS', '22', 'SODEXO', '23', 'VALECARD', '24', 'VEROCHEQUE', '25', 'VR', '26', 'TICKET', '27',
              '99') TBAND_YA06,
       H.CODIGO_AUTORIZACAO CAUT_YA07,
       '0.00' VTROCO_YA09,
       CASE WHEN TRUNC(SYSDATE) >=
                 KARVO_PDV.DATAVIGENCIANOTATECNICA('2023.004', :EMPRESA, NVL(:MODELO_DOC, '55'), 1.11, :AMBIENTE)
             AND LENGTH(CC.CNPJ) > 11 THEN LPAD(KARVO.SO_NUMERO(CC.CNPJ), 14, '0') END CNPJPag_YA03c,
       NULL UFPag_YA03d,
       CASE WHEN TRUNC(SYSDATE) >=
                 KARVO_PDV.DATAVIGENCIANOTATECNICA('2023.004', :EMPRESA, NVL(:MODELO_DOC, '55'), 1.11, :AMBIENTE)
            THEN CASE WHEN (SELECT MAX(K.CODIGO_PAIS_EMPRESA) FROM KARVO.CONFIG_KARVO K) = 5860
                           THEN KARVO.SO_NUMERO(E.CGC)
                      WHEN E.TIPO_PESSOA = 'F' THEN NULL
                      ELSE LPAD(KARVO.SO_NUMERO(E.CGC), 14, '0') END END CNPJReceb_YA07a,
       N.ID_NOTA_FISCAL chave
  FROM KARVO_NFE.NOTA_FISCAL N
  JOIN KARVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
  JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
  JOIN KARVO_FIN.CREDENCIADORA_CARTAO CC ON CC.TIPO_INTEGRACAO_API = EC.TIPO_INTEGRACAO_API
  JOIN KARVO_VEN.HISTORICO_TRANSACAO_CARTAO H ON H.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
 WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal
   AND EC.TIPO = 'CT'
   AND H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)
                                            FROM KARVO_VEN.HISTORICO_TRANSACAO_CARTAO H2
                                           WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO))");

// Payment of a note that is no card sale.
const QString kParteNFe = QStringLiteral(R"(/*9038*/
SELECT CASE WHEN NVL(N.FINALIDADE_EMISSAO, 1) = 1 THEN
            CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NVL(N.FORMA_PGTO_SEFAZ, '99')
                 ELSE NVL(N.FORMA_PGTO_SEFAZ, NVL(DECODE(EC.TIPO, 'AV', '01', 'CH', '02', 'CA', '05', 'CO', '15', NULL,
                                                          NULL, '99'), '99')) END
            ELSE NVL(N.FORMA_PGTO_SEFAZ, '90') END TPAG_YA02,
       CASE WHEN TRUNC(SYSDATE) >= KARVO_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOC, 1.20, :AMBIENTE)
            THEN N.DESC_MEIO_PAGAMENTO_SEFAZ END XPAG_YA02A,
       CASE WHEN NVL(N.FINALIDADE_EMISSAO, 1) <> 1 OR N.FORMA_PGTO_SEFAZ = '90' THEN '0.00'
            ELSE TO_CHAR(NVL(:VNF_REGISTRO, NVL(N.VALOR_TOTAL, 0)), 'FM999999999999990.00') END VPAG_YA03,
       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN NULL
            WHEN N.FORMA_PGTO_SEFAZ IN ('03', '04') OR :ENVIOU_B25C = '1' THEN '1' END TPINTEGRA_YA04a,
       CASE WHEN N.TIPO_DOCUMENTO = 1 AND :ENVIOU_B25C = '1'
             AND TRUNC(SYSDATE) >= KARVO_PDV.DATAVIGENCIANOTATECNICA('2020.006', :EMPRESA, :MODELO_DOC, 1.10, :AMBIENTE)
            THEN :CNPJ_INTERMED END CNPJ_YA05,
       N.ID_NOTA_FISCAL ID_NOTA_FISCAL
  FROM KARVO_NFE.NOTA_FISCAL N
  LEFT JOIN KARVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN KARVO_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN KARVO_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = S.ID_ESPECIE_COBRANCA
 WHERE N.ID_NOTA_FISCAL = :id_nota_fiscal
   AND SUBSTR(TRIM(NVL(P.VERSAO_XML, '4.00')), 1, 1) <> '3')");

// DUAL gives exactly one row, so temLinha is true for this query whatever the flag is. With
// ENVIOU_B25C at '0' both tags are null, and it is the caller's own test of enviou that keeps the
// YB part out.
const QString kParteYB = QStringLiteral(R"(/*9038*/
SELECT CASE WHEN :ENVIOU_B25C = '1' THEN :CNPJ_INTERMED END CNPJ_YB02,
       CASE WHEN :ENVIOU_B25C = '1' THEN :ID_PERFIL END idCadIntTran_YB03,
       'FIXO' chave
  FROM DUAL)");

// Meant for a query just opened: after a loop has run to the end it would say false although there
// were rows.
bool temLinha(Consulta& c) { return !c->Eof(); }

}  // namespace

MontadorTX2NFe::MontadorTX2NFe(ConsoleTX2 console) : console_(std::move(console)) {}

// The callback is optional; without one the messages are dropped and the build goes on.
void MontadorTX2NFe::log(const QString& t, bool vermelho) const {
    if (console_.log) console_.log(t, vermelho);
}

// Gives the :AMBIENTE value of the start-date function in the queries: the first letter of the
// console's label in upper case, so " homologação" gives "H", and a blank label gives "P". It is
// not the numeric environment of the company, where 2 is homologação.
QString MontadorTX2NFe::letraAmbiente() const {
    const QString r = console_.rotuloAmbiente.trimmed();
    return r.isEmpty() ? QStringLiteral("P") : r.left(1).toUpper();
}

// Stops an entry note whose category neither updates stock on entry nor has a movement type for
// cancelling. The query looks for the offending category, so a row means an error and no row means
// the note may go on. Notes with a tpNF other than 0 return at once, without a log line.
void MontadorTX2NFe::validarCategoriaNotaEntrada(int tpNF, double idNota) {
    if (tpNF != 0) return;
    log(QStringLiteral("Validando Categoria da Nota de Entrada"));
    Consulta c(QStringLiteral("SELECT C.SEQUENCIAL_CATEGORIA_ENTRADA, C.DESCRICAO FROM KARVO_NFE.NOTA_FISCAL N, "
                              "KARVO_MAT.CATEGORIA_NOTA_ENTRADA C WHERE N.CATEGORIA = C.SEQUENCIAL_CATEGORIA_ENTRADA "
                              "AND C.ATUALIZA_ESTOQUE_ENTRADA = 'N' AND C.TIPO_MOVIMENTACAO_CANCELAMENTO IS NULL "
                              "AND N.ORIGEM = 'ES' AND N.ID_NOTA_FISCAL = :id"),
               {{"id", idNota}}, instrucoes_);
    // The category's id and description are read from the same row for the message, so the query
    // has to be still open here.
    if (temLinha(c))
        throw ErroTX2(QStringLiteral("Atenção! Operação não permitida! É necessário parametrizar o Tipo de "
                                     "Movimentação de Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: ") +
                      c.texto("SEQUENCIAL_CATEGORIA_ENTRADA") + QLatin1Char('-') + c.texto("DESCRICAO"));
    log(QStringLiteral("Categoria da Nota de Entrada Validada!!"));
}

// Builds the whole text of one note into nfe.NFe and sets nfe.chave_acesso. It throws ErroTX2 when
// the access key is missing or the entry category is refused, and the payment step may throw
// ParadaSilenciosa; nfe.NFe then holds the part written so far, without its closing mark.
void MontadorTX2NFe::montarTX2NFe(TNFe& nfe) {
    // Counts anew for each note. The single-item methods add to the counter without resetting it.
    instrucoes_ = 0;
    const double id = nfe.id_nota;
    // The header and items as the record builder reads them, by the note's kind.
    std::optional<RegistroTX2> registro;
    {
        TQuery q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        // The query object serves here to lend its session to the record builder. The result may
        // be empty, and the code below allows for that. However many statements the builder runs,
        // it counts as one.
        registro = registroDaNota(q.session(), id);
        ++instrucoes_;
    }
    // The payment is the total the record states, for this note only.
    struct Esquece {
        // The destructor clears the total on every way out, exceptions included. Otherwise a later
        // direct call of incluirPagamentosNFe for another note would state this note's total.
        QVariant& v;
        ~Esquece() { v = QVariant(); }
    } esquece{totalRegistro_};
    // Cleared before the search too, so a note without a record or without a VNF column leaves it
    // null, and the payment queries then fall back to N.VALOR_TOTAL.
    totalRegistro_ = QVariant();
    if (registro)
        for (const Coluna& c : registro->nota)
            if (c.first == u"VNF") totalRegistro_ = c.second;
    // Assigned, not appended, so building the same TNFe twice does not double the text.
    nfe.NFe = QStringList{kIncluir};
    QStringList& tx2 = nfe.NFe;

    // MAX without GROUP BY returns one row even when nothing matches, with a null in it; the null
    // is what says no. The codes are put straight into the SQL because an IN list of varying
    // length cannot be one parameter, so pass literals alone.
    auto existe = [&](const char* csts) {
        Consulta c(QStringLiteral("SELECT MAX(ID_NOTA_FISCAL) existe FROM KARVO_NFE.ITEM_NOTA "
                                  "WHERE ID_NOTA_FISCAL = :id AND CST_ICMS IN (%1)")
                       .arg(QLatin1String(csts)),
                   {{"id", id}}, instrucoes_);
        return c->FieldByName(QStringLiteral("existe"))->IsNull() ? 0 : 1;
    };
    // For a company of regime 1 the header states ICMS base and value as 0 unless some item has
    // code 900.
    const int cst900 = existe("'900'");
    // With one of these codes in the note, the header moves the ICMS base and value into the
    // single-phase tags (qBCMono, vICMSMono) and writes 0 in the ordinary ones.
    const int cstMono = existe("'002', '015', '053'");
    existe("'051', '151', '251'");

    // Company data the builder needs besides the header row.
    QString impressora, tipoPessoa, codigoCsrt, chaveNota, modelo = QStringLiteral("55");
    // These defaults stand when the company query returns no row: the carrier is sent, the
    // environment is 2, homologação, and no hash is made.
    int naoEnviaTransp = 0, ambienteEmpresa = 2, enviaHash = 0;
    {
        // The parameter tables are left joined, so a company without parameters still gives a row
        // with the NVL defaults. The printer is a subquery with MAX, which keeps the result at one
        // row even if the user has several preferences.
        Consulta c(QStringLiteral(
                       "SELECT N.CODIGO_EMPRESA, N.CHAVE_ACESSO_NFE, NVL(M.CODIGO_MODELO, '55') MODELO, "
                       "NVL(VP.NAO_ENVIAR_TRANSP_OP_INTERMUN, 0) NAO_ENVIA, E.TIPO_PESSOA, "
                       "NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) AMBIENTE, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH, "
                       "P.CODIGO_CSRT_RESP_TECNICO CSRT, "
                       "(SELECT MAX(U.IMPRESSORA) FROM KARVO.USUARIO_PREFERENCIAS U WHERE U.ID_ENTIDADE = :entidade "
                       "AND U.UTILIZA_IMPRESSAO_EDOC = 1 AND TRIM(U.IMPRESSORA) IS NOT NULL) IMPRESSORA "
                       "FROM KARVO_NFE.NOTA_FISCAL N JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                       "LEFT JOIN KARVO_FIS.MODELO_DOCUMENTO_EFD M ON M.CODIGO_MODELO = N.CODIGO_MODELO "
                       "LEFT JOIN KARVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                       "LEFT JOIN KARVO_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                       "WHERE N.ID_NOTA_FISCAL = :id"),
                   {{"id", id}, {"entidade", console_.entidadeUsuario}}, instrucoes_);
        if (temLinha(c)) {
            chaveNota = c.texto("CHAVE_ACESSO_NFE");
            modelo = c.texto("MODELO");
            naoEnviaTransp = int(c->FieldByName(QStringLiteral("NAO_ENVIA"))->AsInteger());
            tipoPessoa = c.texto("TIPO_PESSOA");
            ambienteEmpresa = int(c->FieldByName(QStringLiteral("AMBIENTE"))->AsInteger());
            enviaHash = int(c->FieldByName(QStringLiteral("ENVIA_HASH"))->AsInteger());
            codigoCsrt = c.texto("CSRT");
            impressora = c.texto("IMPRESSORA");
        }
    }
    QString hash;
    // The hash needs all four: the company's switch, a stored code, a callback to decipher it, and
    // a full 44-character access key. If one is missing the hash stays empty and is bound as NULL,
    // and the header SQL then leaves out both idCSRT_ZD08 and hashCSRT_ZD09, so the pair goes
    // together or not at all.
    if (enviaHash == 1 && !codigoCsrt.isEmpty() && console_.decifrar && chaveNota.size() == 44)
        hash = hashCSRT(console_.decifrar(codigoCsrt), chaveNota);
    const QString ambiente = letraAmbiente();

    // The header row comes from the source fonteNota gives for the record, whose values are bound
    // by parametrosNota. The flags choose between tag layouts: in layout 4.00 with VST 120 and FCP
    // ST 20, fcpSTSeparado 1 gives vST 100.00 and vFCPST 20.00, while 0 gives vST 120.00 and no
    // vFCPST.
    Consulta nota(tagsNFe(fonteNota(registro)),
                  {{"id_nota", id},
                   {"existeCST900", cst900},
                   {"existeCSTMonofasica", cstMono},
                   {"impressora_edoc", impressora.isEmpty() ? QVariant() : QVariant(impressora)},
                   {"NAO_ENVIA_TRANSP", naoEnviaTransp},
                   {"AMBIENTE", ambiente},
                   {"hashCSRT", hash.isEmpty() ? QVariant() : QVariant(hash)},
                   {"fcpSTSeparado", console_.fcpSTSeparado ? 1 : 0},
                   {"difalConsumidorFinal", console_.difalConsumidorFinal ? 1 : 0}},
                  instrucoes_, registro ? parametrosNota(*registro) : QList<Coluna>());
    // In Oracle 'NFe' || NULL is 'NFe', so ID_A03 has text even for a note without a key; the test
    // below is therefore made on what chaveDoId returns. A note with no header row, such as one
    // whose VISUALIZAR is not 1, ends in the same error.
    nfe.chave_acesso = nota->Eof() ? QString() : chaveDoId(nota.texto("ID_A03"));
    if (nfe.chave_acesso.trimmed().isEmpty())
        throw ErroTX2(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));

    for (; !nota->Eof(); nota->Next()) {
        // Checked before any header line is added, since a refused category has to stop the note.
        validarCategoriaNotaEntrada(int(nota->FieldByName(QStringLiteral("tpNF_B11"))->AsInteger()), id);
        // Applies when the issuer is a natural person, the same TIPO_PESSOA 'F' that makes the
        // header write CPF_C02a instead of the CNPJ.
        if (tipoPessoa == QLatin1String("F"))
            validarSerieEmitentePessoaFisica(int(nota->FieldByName(QStringLiteral("serie_B07"))->AsInteger()), true);
        // Writes, among others, the indIntermed line that incluirPagamentosNFe later searches for
        // and may remove, so the header has to come before the payments.
        adicionarCamposTX2(tx2, *nota);

        for (const Referencia& r : kReferencias) {
            // Opened and closed within each turn, so one reference cursor is open at a time.
            Consulta ref(kTagsReferencia, {{"id_nota", id}, {"origem", QLatin1String(r.origem)}}, instrucoes_);
            adicionarPartesTX2(tx2, QStringLiteral("Nref"), *ref);
        }

        // :ambiente is the company's numeric environment here, not the letter the item and payment
        // queries receive.
        Consulta fatura(kTagsFatura, {{"id_nota", id}, {"ambiente", ambienteEmpresa}}, instrucoes_);
        // No invoice row means no instalment above zero, so the instalment query is skipped as
        // well.
        if (temLinha(fatura)) {
            tx2 << kIncluirCobranca;
            adicionarCamposTX2(tx2, *fatura);
            tx2 << kSalvarCobranca;
            Consulta dups(kTagsDuplicatas, {{"id_nota", id}}, instrucoes_);
            // Each instalment gets a billing section of its own, after that of the invoice: a note
            // with two instalments has three sections.
            for (; !dups->Eof(); dups->Next()) {
                tx2 << kIncluirCobranca;
                adicionarCamposTX2(tx2, *dups);
                tx2 << kSalvarCobranca;
            }
        }
        {
            Consulta exp(kTagsExportacao, {{"id_nota", id}}, instrucoes_);
            if (temLinha(exp)) adicionarCamposTX2(tx2, *exp);
        }
        {
            Consulta obs(kObsCont, {{"id_nota", id}}, instrucoes_);
            if (temLinha(obs)) adicionarCamposTX2(tx2, *obs);
        }
        // Belongs to the header as well: the item sections start after this loop, so these parts
        // must be written by now.
        Consulta aut(kTagsAutorizaXML, {{"id_nota", id}}, instrucoes_);
        adicionarPartesTX2(tx2, QStringLiteral("AUTXML"), *aut);
    }

    // The item groups of the whole note at once, then each item's lines.
    const DadosItens dados = carregaItens(kItensDaNota, id, modelo, ambiente, instrucoes_);
    // The rows come from the record when there is one, through fonteItens and parametrosItens. The
    // side data was loaded just before, so the loop below runs no statement of its own.
    Consulta itens(QString(kTagsItem).replace(QStringLiteral("/*ITENS*/"), fonteItens(registro)),
                   {{"id_nota_fiscal", id}, {"MODELO_DOC", modelo}, {"AMBIENTE", ambiente}, {"INSTALACAO", NomeInstalacao()}},
                   instrucoes_, registro ? parametrosItens(*registro) : QList<Coluna>());
    for (; !itens->Eof(); itens->Next()) {
        // The key into every map of dados. It must be the same ID_ITEM_NOTA that the side queries
        // select; an id missing there just yields empty lists.
        const double item = itens->FieldByName(QStringLiteral("id_item_nota"))->AsFloat();
        // Everything up to kSalvarItem belongs to this item. A group written after that mark would
        // no longer be inside it.
        tx2 << kIncluirItem;
        adicionarCamposTX2(tx2, *itens);
        const QList<QStringList> di = dados.di.value(item);
        if (!di.isEmpty()) {
            // The additions are nested in the declaration: DI opens, its fields follow, each
            // addition opens and closes its ADI, and DI closes last.
            tx2 << incluirParte(QStringLiteral("DI")) << di.first();
            for (const QStringList& a : dados.adicoes.value(item))
                tx2 << incluirParte(QStringLiteral("ADI")) << a << salvarParte(QStringLiteral("ADI"));
            tx2 << salvarParte(QStringLiteral("DI"));
        }
        const QList<QStringList> credito = dados.credito.value(item);
        // The query reads the item table by id and not a child table, so one row per item is
        // expected and first() is enough.
        if (!credito.isEmpty())
            tx2 << incluirParte(QStringLiteral("I05G")) << credito.first() << salvarParte(QStringLiteral("I05G"));
        escreveExportacao(tx2, dados, item);
        escreveOrigemCombustivel(tx2, dados, item);
        tx2 << kSalvarItem;
    }

    // Appended after the items, but it reads the header lines from the same list, so tx2 must be
    // handed over whole.
    incluirPagamentosNFe(tx2, id);

    // A console that supplies its own e-mail callback takes over this block completely; the
    // default lines below are then not written.
    if (console_.emails) {
        console_.emails(tx2, id);
    } else {
        Consulta email(QStringLiteral("SELECT N.EMAIL_COBRANCA, N.DEST_EMAIL, N.NUMERO_DOCUMENTO FROM "
                                      "KARVO_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL = :id"),
                       {{"id", id}}, instrucoes_);
        const QString para = email.texto("EMAIL_COBRANCA").trimmed();
        if (temLinha(email) && !para.isEmpty()) {
            // Written just when the billing address is not blank. The recipient's address goes in
            // the EmailCCo line, and may be empty there.
            tx2 << QStringLiteral("EmailDestinatario=") + para
                << QStringLiteral("EmailCCo=") + email.texto("DEST_EMAIL").trimmed()
                << QStringLiteral("Assunto=NOTA FISCAL ELETRÔNICA : ") + email.texto("NUMERO_DOCUMENTO")
                << QStringLiteral("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ")
                << QStringLiteral("AnexaPDF=1");
        }
    }
    // Closes the note opened by kIncluir; nothing may be added to the list after it.
    tx2 << kSalvar;

    // Covers the update alone, so errors raised while the text was being built still reach the
    // caller.
    try {
        TQuery q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setText(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :tx2 WHERE ID_NOTA_FISCAL = :id"));
        // The list has no line ends of its own; the stored copy joins its entries with CR LF.
        q.ParamByName(QStringLiteral("tx2"))->setAsString(tx2.join(QStringLiteral("\r\n")));
        q.ParamByName(QStringLiteral("id"))->setAsFloat(id);
        q.ExecSQL();
        ++instrucoes_;
    } catch (const std::exception&) {
        // The stored text is a copy for the user; the send goes on without it.
    }
}

// Appends the payment parts (YA) and, for an outgoing note sold through an intermediary, the YB
// part. It learns of the intermediary from the lines already in tx2, then tries the note as a card
// sale, and if that query has no row takes the general payment query. On that second path it may
// also remove the header's intermediary line.
void MontadorTX2NFe::incluirPagamentosNFe(QStringList& tx2, double idNota) {
    // Kept as text, because the SQL compares :ENVIOU_B25C with '1'.
    QString enviou = QStringLiteral("0");
    const QString chaveIntermed = QStringLiteral("INDINTERMED_B25C");
    int linhaIntermed = -1;
    for (int i = 0; i < tx2.size(); ++i)
        if (tx2[i].section(QLatin1Char('='), 0, 0).toUpper() == chaveIntermed) {
            // The position is kept even when the value is 0, since the line itself may have to go.
            // The name is compared in upper case, so "indIntermed_b25c=1" matches, and the value
            // is what follows the first equals sign.
            linhaIntermed = i;
            if (tx2[i].section(QLatin1Char('='), 1).trimmed().toInt() == 1) enviou = QStringLiteral("1");
        }
    const QString ambiente = letraAmbiente();
    // Used when the note gives no row: an outgoing note of model 55 without an intermediary.
    int empresa = 0, tipoDocumento = 1;
    QString modelo = QStringLiteral("55"), cnpjIntermed, perfil;
    {
        // The intermediary's CNPJ and profile come from the order category. The join is a left
        // one, so a note without such a category still yields company, type and model.
        Consulta c(QStringLiteral("SELECT N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, NVL(N.CODIGO_MODELO, '55') MODELO, "
                                  "CP.CNPJ_INTERMEDIADOR, CP.IDENTIFICACAO_PERFIL FROM KARVO_NFE.NOTA_FISCAL N "
                                  "LEFT JOIN KARVO_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.CATEGORIA "
                                  "WHERE N.ID_NOTA_FISCAL = :id"),
                   {{"id", idNota}}, instrucoes_);
        if (temLinha(c)) {
            empresa = int(c->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger());
            tipoDocumento = int(c->FieldByName(QStringLiteral("TIPO_DOCUMENTO"))->AsInteger());
            modelo = c.texto("MODELO");
            cnpjIntermed = c.texto("CNPJ_INTERMEDIADOR");
            perfil = c.texto("IDENTIFICACAO_PERFIL");
        }
    }
    QDate vigencia;
    {
        // Asks the database for the day on which version 1 of technical note 2020.006 starts for
        // this company, model and environment. The payment codes 16 to 19 and the intermediary
        // tags are judged by this date.
        Consulta v(QStringLiteral("SELECT karvo_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, "
                                  ":VERSAO, :AMBIENTE) AS DATA_VIGENCIA FROM DUAL"),
                   {{"CODTECNICO", QStringLiteral("2020.006")},
                    {"EMPRESA", empresa},
                    {"MODELO_DOCUMENTO", modelo},
                    {"VERSAO", 1},
                    {"AMBIENTE", ambiente}},
                   instrucoes_);
        vigencia = v->FieldByName(QStringLiteral("DATA_VIGENCIA"))->AsDateTime().date();
    }
    // Read once, so that both tests, by day and by moment, judge the same instant.
    const QDateTime agora = DataHoraServidor();
    const QDate hoje = agora.date();

    // Stops the note when its payment code is 16 to 19 and the codes are not yet in force. Code 17
    // stops if the start is tomorrow and passes if it is today; 15 and 20 pass on any day, and an
    // empty code counts as 0 and passes.
    auto pararSeMeioAntesDaData = [&](Consulta& c) {
        const int meio = c.texto("TPAG_YA02").toInt();
        if (meio < 16 || meio > 19 || hoje >= vigencia) return;
        log(QStringLiteral("Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do "
                           "dia ") +
                vigencia.startOfDay().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                QStringLiteral(" para o ambiente de ") + console_.rotuloAmbiente + QStringLiteral("."),
            true);
        // The note's status is set to 'D' before the throw, as nothing after it runs. The reason
        // has gone to the log in red by then, and the exception type is distinct from ErroTX2 so
        // that callers can tell the two apart.
        TQuery q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setText(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = :id"));
        q.ParamByName(QStringLiteral("id"))->setAsFloat(idNota);
        q.ExecSQL();
        throw ParadaSilenciosa();
    };
    // enviou is captured by reference, so the query sees its value at the time of the call. On the
    // general path that is after it may have been set back to "0". The result is held by pointer
    // so that the open query can outlive the lambda.
    auto parteYB = [&] {
        return std::make_unique<Consulta>(kParteYB, Parametros{{"ENVIOU_B25C", enviou},
                                                               {"CNPJ_INTERMED", cnpjIntermed},
                                                               {"ID_PERFIL", perfil}},
                                          instrucoes_);
    };

    // All its joins are inner, so a row appears just when the order has a card collection species,
    // an acquirer and a card transaction. A null VNF_REGISTRO makes the SQL use the note's own
    // VALOR_TOTAL.
    Consulta cartao(kTagsNFePagamentoCartao,
                    {{"id_nota_fiscal", idNota},
                     {"VNF_REGISTRO", totalRegistro_},
                     {"ENVIOU_B25C", enviou},
                     {"CNPJ_INTERMED", cnpjIntermed},
                     {"EMPRESA", empresa},
                     {"MODELO_DOC", modelo},
                     {"AMBIENTE", ambiente}},
                    instrucoes_);
    if (temLinha(cartao)) {
        // Checked before the first payment line is written, here and on the general path.
        pararSeMeioAntesDaData(cartao);
        auto yb = parteYB();
        adicionarPartesTX2(tx2, QStringLiteral("YA"), *cartao);
        // The date is tested here because on this path enviou is not reset when the rule is not
        // yet in force.
        if (enviou == QLatin1String("1") && tipoDocumento == 1 && hoje >= vigencia && temLinha(*yb))
            adicionarParteTX2(tx2, QStringLiteral("YB"), **yb);
        // A card sale ends here; going on would write a second payment from the general query.
        return;
    }

    // Needs both a start date after 1 January 2021 and that day to have begun, so an earlier date
    // does not count as in force.
    const bool vigente = vigencia > QDate(2021, 1, 1) && agora >= vigencia.startOfDay();
    // Before the rule is in force the indicator must not be sent, so its line is taken out of the
    // header. The index is still right, as nothing was inserted or removed since the scan.
    // Clearing enviou as well keeps the integration mark, the intermediary's CNPJ and the YB part
    // from following a line that is gone.
    if (!vigente && linhaIntermed >= 0) {
        tx2.removeAt(linhaIntermed);
        enviou = QStringLiteral("0");
    }
    // Without a stored payment form, the code depends on the purpose of the note: purpose 4 gives
    // code 90 with value 0.00, while an outgoing note of purpose 1 takes it from the collection
    // species, 'CH' giving 02 and an unlisted species 99. Notes in a layout starting with 3 return
    // no row.
    Consulta parte(kParteNFe,
                   {{"id_nota_fiscal", idNota},
                    {"VNF_REGISTRO", totalRegistro_},
                    {"ENVIOU_B25C", enviou},
                    {"CNPJ_INTERMED", cnpjIntermed},
                    {"EMPRESA", empresa},
                    {"MODELO_DOC", modelo},
                    {"AMBIENTE", ambiente}},
                   instrucoes_);
    // A layout 3 note has no payment row to read, so the check is made behind temLinha.
    if (temLinha(parte)) pararSeMeioAntesDaData(parte);
    auto yb = parteYB();
    adicionarPartesTX2(tx2, QStringLiteral("YA"), *parte);
    // No date test is needed on this path: enviou is already "0" whenever the rule is not in
    // force.
    if (enviou == QLatin1String("1") && tipoDocumento == 1 && temLinha(*yb))
        adicionarParteTX2(tx2, QStringLiteral("YB"), **yb);
}

// Writes the export groups of a single item, with the same writer as the whole note, so both give
// the same lines.
void MontadorTX2NFe::incluirExportacaoItemNFe(QStringList& tx2, double idItem) {
    // All the side data of the item is loaded though the export part alone is used. The fixed
    // model '55' has no effect on the result, since :MODELO_DOC matters just to the presumed
    // credit query, which is not written here.
    escreveExportacao(tx2, carregaItens(kUmItem, idItem, QStringLiteral("55"), letraAmbiente(), instrucoes_), idItem);
}

// Counterpart for the fuel origins of a single item; it too appends to tx2 without opening or
// closing an item section.
void MontadorTX2NFe::incluirOrigemCombustivelItemNFe(QStringList& tx2, double idItem) {
    escreveOrigemCombustivel(tx2, carregaItens(kUmItem, idItem, QStringLiteral("55"), letraAmbiente(), instrucoes_),
                             idItem);
}

}  // namespace edoc::tx2
