/*
 * Turns one CT-e in the database into the TX2 sections that describe it, stores that text on the
 * CT-e's row, and writes results to the console log. The main query is a union of one branch per
 * modal version, so a CT-e is answered by the branch its version selects; the other queries add
 * the repeated parts. montarTX2CTe drives the work: the parameter query first, for the hash the
 * main query binds, then the main section, then the repeated ones appended to cte.CTe in a fixed
 * order, and last the stored copy. The access key read from the main row decides whether anything
 * is built at all. The RegistroCTe object keeps its queries and reuses them from one CT-e to the
 * next, so they are closed and bound again before each run.
 */
#include "edoc/cte/records/registro_cte.h"

#include "edoc/shared/tx2.h"
#include "framework/routines/utilities.h"

#include <data/data.h>

namespace edoc::cte {

namespace {

// Pasted between single quotes into the SQL text by ramoTagsCTe, so an apostrophe added here would
// end the literal early and break the main query.
const QString kHomologacao = QStringLiteral("CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

// One branch of the main section by the CT-e's modal version: "2.00" for the
// versions other than 3.00 and 4.00, which carry their own.
QString ramoTagsCTe(const QString& versao) {
    // An empty `versao` asks for the branch of the older layouts; the three flags exclude one
    // another, and the rest of the function picks expressions by them.
    const bool v2 = versao.isEmpty();
    const bool v4 = versao == QLatin1String("4.00");
    const bool v3 = versao == QLatin1String("3.00");
    // The first branch also takes rows whose VERSAO_MODAL is null or some other value, so it
    // writes the literal '2.00' instead of the column.
    const QString layout = v2 ? QStringLiteral("'2.00'") : QStringLiteral("V.VERSAO_MODAL");
    // Party names in homologation: the fixed text, or in 4.00 the sender's name.
    auto nome = [&](const char* coluna) {
        // In 4.00 this is a column reference and goes in unquoted; the fixed text needs its own
        // quotes to become an SQL literal.
        const QString homolog = v4 ? QStringLiteral("V.REMETENTE_NOME")
                                   : QLatin1Char('\'') + kHomologacao + QLatin1Char('\'');
        // A company without a PARAMETROS row, or with a null environment, counts as 2 and gets the
        // replaced name. The real name goes out only when the environment is explicitly 1.
        return QStringLiteral("CASE WHEN NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) <> 1 THEN %1 ELSE V.%2 END")
            .arg(homolog, QLatin1String(coluna));
    };
    // The expression starts with its own concatenation operator so that it can follow a finished
    // timestamp: 2024-05-01T08:30:00 becomes 2024-05-01T08:30:00-03:00 when the issuer's state has
    // no time zone recorded. In the first branch it is empty and the timestamp stays without an
    // offset.
    const QString fuso = v2 ? QString() : QStringLiteral(" || NVL(UFE.FUSO_HORARIO, '-03:00')");
    // The three filters must stay mutually exclusive, or the union would return the same CT-e
    // twice. The NVL matters: NOT IN on a null version is neither true nor false, and a CT-e
    // without a version would then match no branch at all.
    const QString filtro = v2 ? QStringLiteral("NVL(V.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')")
                              : QStringLiteral("V.VERSAO_MODAL = '%1'").arg(versao);
    // ICMS by CST, none under the simplified regime.
    auto icms = [](const char* csts, const char* valor) {
        // Both arguments are pasted as SQL text, so the CST list brings its own quotes. A CT-e
        // with CST 20 fills the columns asked for with '20' and leaves those of '00', '60' and the
        // others null, which is how a single tax group comes out filled.
        return QStringLiteral("CASE WHEN NVL(V.SIMPLES_NACIONAL, 0) = 0 AND V.ICMS_CST IN (%1) THEN %2 END")
            .arg(QLatin1String(csts), QLatin1String(valor));
    };
    // Writes amounts with a point and two decimals whatever the session's number settings: 1234.5
    // gives 1234.50 and 0.5 gives 0.50, the last 0 of the integer part keeping the leading zero.
    // FM removes the padding, and a null amount stays null.
    auto dinheiro = [](const char* coluna) {
        return QStringLiteral("TO_CHAR(%1, 'FM9999999999990.00')").arg(QLatin1String(coluna));
    };
    // Cargo, invoice and carrier columns are kept for types 0 and 3 only; for a complement (1) or
    // an annulment (2) the CASE has no ELSE and yields null.
    auto normalOuSubst = [](const QString& valor) {
        return QStringLiteral("CASE WHEN V.TIPO_CTE IN (0, 3) THEN %1 END").arg(valor);
    };
    // Splits CST 90 into two column groups, by whether the trip starts in the issuer's own state.
    // When either state is null both the condition and its NOT are unknown, so neither group is
    // filled.
    const QString dentroUF = QStringLiteral("V.EMITENTE_UF = V.UF_INICIO");
    // A template used once per column: arg returns a new string and leaves this one untouched. A
    // null or zero ICMS_ALIQUOTA_UF_FIM empties the whole group of columns together, so it is
    // never half filled by this condition.
    const QString partilha = QStringLiteral("CASE WHEN NVL(V.ICMS_ALIQUOTA_UF_FIM, 0) > 0 THEN %1 END");
    // Keeps the column's place in the list when a layout has no such field. Leaving the column out
    // instead would shift the ones after it in one branch alone.
    auto so = [](bool noLayout, const QString& valor) { return noLayout ? valor : QStringLiteral("NULL"); };
    // A state registration as the schema writes it: digits, or ISENTO.
    auto ie = [](const QString& coluna) {
        // The single argument replaces all three marks. The test ignores case and outer blanks, so
        // " isento " becomes ISENTO, while a value with punctuation is handed to SO_NUMERO.
        return QStringLiteral("CASE WHEN UPPER(TRIM(%1)) = 'ISENTO' THEN 'ISENTO' ELSE KARVO.SO_NUMERO(%1) END").arg(coluna);
    };
    // A party of the view (prefix of its columns) under its fields' names:
    // cnpj, cpf, ie, xNome, fone, xLgr, nro, xBairro, cMun, xMun, CEP, UF,
    // cPais, xPais, email; none of them when `condicao` fails.
    auto parte = [&](const QString& p, const QStringList& nomes, const QString& condicao, const QString& nomeParte) {
        // Guards every column of the party, the name included. That is needed because in
        // homologation the name expression gives a text even when the party does not exist;
        // without the guard an absent EXPEDIDOR would still come out with a name.
        auto se = [&](const QString& v) {
            return condicao.isEmpty() ? v : QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condicao, v);
        };
        const ColunasParteCTe v = colunasParteCTe(p);
        // The order here is the order of `nomes`: the name at position i labels the value at
        // position i. Moving an entry means moving it in each of the five calls below, and a list
        // of names longer than these fifteen values would read past the end.
        const QStringList valores = {
            se(v.cnpj),  se(v.cpf),    se(ie(v.ie)), se(nomeParte), se(v.fone),
            se(v.xLgr),  se(v.nro),    se(v.xBairro), se(v.cMun),    se(v.xMun),
            se(v.cep),   se(v.uf),     se(v.cPais),  se(v.xPais),   se(QStringLiteral("V.%1_EMAIL").arg(p))};
        // An empty name drops its column, as the last entry of EXPEDIDOR and RECEBEDOR does for
        // the e-mail. Since the same call serves the three branches, the column is missing from
        // all of them alike and the union still lines up.
        QStringList l;
        for (int i = 0; i < nomes.size(); ++i)
            if (!nomes[i].isEmpty()) l << valores[i] + QLatin1Char(' ') + nomes[i];
        return l;
    };
    const QString outroTomador = QStringLiteral("V.TOMADOR_PAPEL = 4");
    // A union matches columns by position, not by name, so the number and order of what is
    // appended from here on must not depend on the version. Only the expression of a column may,
    // and its type must suit the same column of the other branches.
    QStringList c;
    // The key's own digits supply several fields: positions 1 and 2 the state, 35 the form of
    // emission, 44 the check digit. The 'CTe' put before the key in id_3 is what montarTX2CTe
    // later skips to get the key back. The numeric code is filled to eight digits, so 123 becomes
    // 00000123. The payer's role lands either in toma_36, when it is below 4 or null (taken as 0),
    // or in toma_38 when it is 4.
    c << layout + QStringLiteral(" versao_2") << QStringLiteral("'CTe' || V.CHAVE_ACESSO id_3")
      << QStringLiteral("SUBSTR(V.CHAVE_ACESSO, 1, 2) cUF_5")
      << QStringLiteral("LPAD(NVL(V.CODIGO_NUMERICO, 0), 8, '0') cCT_6") << QStringLiteral("V.CFOP CFOP_7")
      << QStringLiteral("V.NATUREZA_OPERACAO natOp_8") << QStringLiteral("V.MODELO mod_10")
      << QStringLiteral("V.SERIE serie_11") << QStringLiteral("V.NUMERO_DOCUMENTO nCT_12")
      << QStringLiteral("TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD') || 'T' || TO_CHAR(V.DATA_EMISSAO, 'HH24:MI:SS')") +
             fuso + QStringLiteral(" dhEmi_13")
      << QStringLiteral("1 tpImp_14") << QStringLiteral("SUBSTR(V.CHAVE_ACESSO, 35, 1) tpEmis_16")
      << QStringLiteral("SUBSTR(V.CHAVE_ACESSO, 44, 1) cDV_17")
      << QStringLiteral("NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) tpAmb_18") << QStringLiteral("V.TIPO_CTE tpCTe_19")
      << QStringLiteral("0 procEmi_20") << QStringLiteral("NVL(VP.VERSAO_PROCESSO_EMISSAO_NFE, 'KARVO 1.0') verProc_20a")
      << QStringLiteral("V.MODAL modal_24") << QStringLiteral("V.TIPO_SERVICO tpServ_25")
      << QStringLiteral("V.CODIGO_MUNICIPIO_ENVIO cMunEnv_21") << QStringLiteral("V.MUNICIPIO_ENVIO xMunEnv_22")
      << QStringLiteral("V.UF_ENVIO UFEnv_23") << QStringLiteral("V.CODIGO_MUNICIPIO_INICIO cMunIni_26")
      << QStringLiteral("V.MUNICIPIO_INICIO xMunIni_27") << QStringLiteral("V.UF_INICIO UFIni_28")
      << QStringLiteral("V.CODIGO_MUNICIPIO_FIM cMunFim_29") << QStringLiteral("V.MUNICIPIO_FIM xMunFim_30")
      << QStringLiteral("V.UF_FIM UFFim_31") << QStringLiteral("NVL(V.RETIRA, 1) retira_32")
      << QStringLiteral("CASE WHEN NVL(V.TOMADOR_PAPEL, 0) < 4 THEN NVL(V.TOMADOR_PAPEL, 0) END toma_36")
      << QStringLiteral("CASE WHEN V.TOMADOR_PAPEL = 4 THEN 4 END toma_38");
    // These columns are filled only for role 4. For a lower role they are all null, and toma_36
    // alone tells who pays.
    c << parte(QStringLiteral("TOMADOR"),
               {"CNPJ_39", "CPF_40", "IE_41", "xNome_42", "fone_44", "xLgr_46", "nro_47", "xBairro_49", "cMun_50",
                "xMun_51", "CEP_52", "UF_53", "cPais_54", "xPais_55", "email_601"},
               outroTomador, QStringLiteral("V.TOMADOR_NOME"));
    // Both contingency fields hang on the date, so a justification recorded without one is not
    // sent. The offset goes inside the CASE; outside it, a CT-e without contingency would carry a
    // bare offset, since Oracle joins a null to a text as an empty one.
    c << QStringLiteral("CASE WHEN V.CONTINGENCIA_DATA IS NOT NULL THEN TO_CHAR(V.CONTINGENCIA_DATA, 'YYYY-MM-DD') || 'T' || "
                        "TO_CHAR(V.CONTINGENCIA_DATA, 'HH24:MI:SS')%1 END dhCont_1407").arg(fuso)
      << QStringLiteral("CASE WHEN V.CONTINGENCIA_DATA IS NOT NULL THEN V.CONTINGENCIA_JUSTIFICATIVA END xJust_1408")
      << QStringLiteral("V.OBSERVACOES xObs_87");
    // The branches share one column list: a field a layout lacks is null there.
    c << (v2 ? QStringLiteral("NULL")
             : QStringLiteral("CASE WHEN NVL(TE.NAO_CONTRIBUINTE_ICMS, 0) = 1 THEN 9 "
                              "WHEN UPPER(TRIM(TOMA_IE.IE)) = 'ISENTO' THEN 2 ELSE 1 END")) +
             QStringLiteral(" indIEToma_1406");
    // The tax regime is filled in 4.00 only. The name passes through the homologation rule while
    // the trade name next to it does not.
    c << QStringLiteral("KARVO.SO_NUMERO(V.EMITENTE_CNPJ) CNPJ_95") << ie(QStringLiteral("V.EMITENTE_IE")) + QStringLiteral(" IE_96")
      << nome("EMITENTE_RAZAO_SOCIAL") + QStringLiteral(" xNome_97")
      << QStringLiteral("V.EMITENTE_NOME_FANTASIA xFant_98") << QStringLiteral("V.EMITENTE_LOGRADOURO xLgr_100")
      << QStringLiteral("V.EMITENTE_NUMERO nro_101") << QStringLiteral("V.EMITENTE_BAIRRO xBairro_103")
      << QStringLiteral("V.EMITENTE_CODIGO_MUNICIPIO cMun_104") << QStringLiteral("V.EMITENTE_CIDADE xMun_105") << QStringLiteral("KARVO.SO_NUMERO(V.EMITENTE_CEP) CEP_106")
      << QStringLiteral("V.EMITENTE_UF UF_107") << QStringLiteral("KARVO.SO_NUMERO(V.EMITENTE_FONE) fone_108")
      << so(v4, QStringLiteral("V.EMITENTE_REGIME_TRIBUTARIO")) + QStringLiteral(" CRT_1573");
    // No condition is given for this party, so its columns are written for each CT-e the branch
    // returns.
    c << parte(QStringLiteral("REMETENTE"),
               {"CNPJ_112", "CPF_113", "IE_114", "xNome_115", "fone_117", "xLgr_119", "nro_120", "xBairro_122",
                "cMun_123", "xMun_124", "CEP_125", "UF_126", "cPais_127", "xPais_128", "email_604"},
               QString(), nome("REMETENTE_NOME"));
    // The party counts as present by its entity id, not by its name or document.
    c << parte(QStringLiteral("EXPEDIDOR"),
               {"CNPJ_142", "CPF_143", "IE_144", "xNome_145", "fone_146", "xLgr_147", "nro_148", "xBairro_150",
                "cMun_151", "xMun_152", "CEP_153", "UF_154", "cPais_155", "xPais_156", ""},
               QStringLiteral("V.EXPEDIDOR_ID_ENTIDADE IS NOT NULL"), nome("EXPEDIDOR_NOME"));
    c << parte(QStringLiteral("RECEBEDOR"),
               {"CNPJ_160", "CPF_161", "IE_162", "xNome_163", "fone_164", "xLgr_165", "nro_166", "xBairro_168",
                "cMun_169", "xMun_170", "CEP_171", "UF_172", "cPais_173", "xPais_174", ""},
               QStringLiteral("V.RECEBEDOR_ID_ENTIDADE IS NOT NULL"), nome("RECEBEDOR_NOME"));
    c << parte(QStringLiteral("DESTINATARIO"),
               {"CNPJ_178", "CPF_179", "IE_180", "xNome_181", "fone_182", "xLgr_185", "nro_186", "xBairro_188",
                "cMun_189", "xMun_190", "CEP_191", "UF_192", "cPais_193", "xPais_194", "email_195"},
               QString(), nome("DESTINATARIO_NOME"));
    // The amount to receive falls back to the service total when it was not recorded. In the tax
    // groups below, codes 40, 41 and 51 share one column and send no amounts, and indSN_635 is the
    // counterpart of the test in `icms`: with SIMPLES_NACIONAL 1 it is filled and the CST columns
    // are null, with 0 or null the reverse.
    c << dinheiro("V.VALOR_PREST_SERVICO_TOTAL") + QStringLiteral(" vTPrest_228")
      << dinheiro("NVL(V.VALOR_PREST_SERV_RECEBER, V.VALOR_PREST_SERVICO_TOTAL)") + QStringLiteral(" vRec_229")
      << icms("'00'", "V.ICMS_CST") + QStringLiteral(" cst_609")
      << icms("'00'", "TO_CHAR(V.ICMS_BASE_CALCULO, 'FM9999999999990.00')") + QStringLiteral(" vBC_610")
      << icms("'00'", "TO_CHAR(V.ICMS_ALIQUOTA, 'FM990.00')") + QStringLiteral(" pICMS_611")
      << icms("'00'", "TO_CHAR(V.ICMS_VALOR, 'FM9999999999990.00')") + QStringLiteral(" vICMS_612")
      << icms("'20'", "V.ICMS_CST") + QStringLiteral(" cst_613")
      << icms("'20'", "TO_CHAR(V.ICMS_ALIQUOTA_REDUCAO, 'FM990.00')") + QStringLiteral(" pRedBC_614")
      << icms("'20'", "TO_CHAR(V.ICMS_BASE_CALCULO, 'FM9999999999990.00')") + QStringLiteral(" vBC_615")
      << icms("'20'", "TO_CHAR(V.ICMS_ALIQUOTA, 'FM990.00')") + QStringLiteral(" pICMS_616")
      << icms("'20'", "TO_CHAR(V.ICMS_VALOR, 'FM9999999999990.00')") + QStringLiteral(" vICMS_617")
      << icms("'40', '41', '51'", "V.ICMS_CST") + QStringLiteral(" cst_618")
      << icms("'60'", "V.ICMS_CST") + QStringLiteral(" cst_619")
      << icms("'60'", "TO_CHAR(V.ICMS_BASE_CALCULO, 'FM9999999999990.00')") + QStringLiteral(" vBCSTRet_620")
      << icms("'60'", "TO_CHAR(V.ICMS_VALOR, 'FM9999999999990.00')") + QStringLiteral(" vICMSSTRet_621")
      << icms("'60'", "TO_CHAR(V.ICMS_ALIQUOTA, 'FM990.00')") + QStringLiteral(" pICMSSTRet_622")
      << icms("'60'", "TO_CHAR(V.ICMS_CREDITO, 'FM9999999999990.00')") + QStringLiteral(" vCred_623")
      << QStringLiteral("CASE WHEN %1 THEN %2 END cst_624").arg(dentroUF, icms("'90'", "V.ICMS_CST"))
      << QStringLiteral("CASE WHEN %1 THEN %2 END pRedBC_625")
             .arg(dentroUF, icms("'90'", "TO_CHAR(V.ICMS_ALIQUOTA_REDUCAO, 'FM990.00')"))
      << QStringLiteral("CASE WHEN %1 THEN %2 END vBC_626")
             .arg(dentroUF, icms("'90'", "TO_CHAR(V.ICMS_BASE_CALCULO, 'FM9999999999990.00')"))
      << QStringLiteral("CASE WHEN %1 THEN %2 END pICMS_627")
             .arg(dentroUF, icms("'90'", "TO_CHAR(V.ICMS_ALIQUOTA, 'FM990.00')"))
      << QStringLiteral("CASE WHEN %1 THEN %2 END vICMS_628")
             .arg(dentroUF, icms("'90'", "TO_CHAR(V.ICMS_VALOR, 'FM9999999999990.00')"))
      << QStringLiteral("CASE WHEN NOT (%1) THEN %2 END cst_630").arg(dentroUF, icms("'90'", "V.ICMS_CST"))
      << QStringLiteral("CASE WHEN NOT (%1) THEN %2 END vBCOutraUF_632")
             .arg(dentroUF, icms("'90'", "TO_CHAR(V.ICMS_BASE_CALCULO, 'FM9999999999990.00')"))
      << QStringLiteral("CASE WHEN NOT (%1) THEN %2 END pICMSOutraUF_633")
             .arg(dentroUF, icms("'90'", "TO_CHAR(V.ICMS_ALIQUOTA, 'FM990.00')"))
      << QStringLiteral("CASE WHEN NOT (%1) THEN %2 END vICMSOutraUF_634")
             .arg(dentroUF, icms("'90'", "TO_CHAR(V.ICMS_VALOR, 'FM9999999999990.00')"))
      << QStringLiteral("CASE WHEN NVL(V.SIMPLES_NACIONAL, 0) = 1 THEN 1 END indSN_635")
      << dinheiro("V.VALOR_TOTAL_TRIBUTOS") + QStringLiteral(" vTotTrib_265")
      << QStringLiteral("V.INFORMACOES_FISCO infAdFisco_267")
      << partilha.arg(QStringLiteral("TO_CHAR(V.VALOR_PREST_SERVICO_TOTAL, 'FM9999999999990.00')")) +
             QStringLiteral(" vBCUFFim_1500")
      << partilha.arg(QStringLiteral("TO_CHAR(V.ICMS_ALIQUOTA_FCP_UF_FIM, 'FM990.00')")) +
             QStringLiteral(" pFCPUFFim_1501")
      << partilha.arg(QStringLiteral("TO_CHAR(V.ICMS_ALIQUOTA_INTERNA_UF_FIM, 'FM990.00')")) +
             QStringLiteral(" pICMSUFFim_1502")
      << partilha.arg(QStringLiteral("TO_CHAR(V.ICMS_ALIQUOTA_UF_FIM, 'FM990.00')")) +
             QStringLiteral(" pICMSInter_1503")
      << partilha.arg(QStringLiteral("TO_CHAR(V.ICMS_VALOR_FCP_UF_FIM, 'FM9999999999990.00')")) +
             QStringLiteral(" vFCPUFFim_1505")
      << partilha.arg(QStringLiteral("TO_CHAR(V.ICMS_VALOR_UF_FIM, 'FM9999999999990.00')")) +
             QStringLiteral(" vICMSUFFim_1506")
      << partilha.arg(QStringLiteral("TO_CHAR(V.ICMS_VALOR_UF_INICIO, 'FM9999999999990.00')")) +
             QStringLiteral(" vICMSUFIni_1507")
      << normalOuSubst(dinheiro("V.VALOR_TOTAL_CARGA")) + QStringLiteral(" vCarga_671")
      << normalOuSubst(QStringLiteral("V.PRODUTO_PREDOMINANTE")) + QStringLiteral(" proPred_271")
      << normalOuSubst(QStringLiteral("V.OUTRAS_CARACTERISTICAS_CARGA")) + QStringLiteral(" xOutCat_272")
      << normalOuSubst(QStringLiteral("V.VERSAO_MODAL")) + QStringLiteral(" versaoModal_636")
      << normalOuSubst(QStringLiteral("V.NUMERO_FATURA")) + QStringLiteral(" nfat_637")
      << normalOuSubst(dinheiro("V.VALOR_ORIGINAL_FATURA")) + QStringLiteral(" vOrig_638")
      << normalOuSubst(dinheiro("V.VALOR_LIQUIDO_FATURA")) + QStringLiteral(" vLiq_640")
      << QStringLiteral("CASE WHEN V.TIPO_CTE = 3 THEN V.CTESUB_CHAVE_ACESSO END chCte_642");
    // How the payer of a substitute paid its ICMS (3.00): an NF-e, a paper
    // document or a CT-e of its own; else the annulment CT-e.
    const QString toma = QStringLiteral("V.TIPO_CTE = 3 AND V.CTESUB_TIPO_TOMA_ICMS = ");
    // The digit added to `toma` picks the proof. For a substitute with CTESUB_TIPO_TOMA_ICMS 1
    // only refNFe_454 is open, with 2 the six columns from CNPJ_456 to dEmi_462, with 3
    // refCTe_463; null or another value opens refCTeAnu_465. The last column compares payer role
    // and entity with those of the substituted CT-e: role 0 against role 3 gives 1, while equal
    // roles and equal entities give null.
    c << so(v3, QStringLiteral("CASE WHEN V.TIPO_CTE = 3 AND NVL(V.CTESUB_TIPO_TOMA_ICMS, 0) NOT IN (1, 2, 3) "
                               "THEN V.CTEANU_CHAVE_ACESSO END")) + QStringLiteral(" refCTeAnu_465")
      << so(v3, QStringLiteral("CASE WHEN %1 THEN V.CTESUB_REF_NFE END").arg(toma + QLatin1Char('1'))) + QStringLiteral(" refNFe_454")
      << so(v3, QStringLiteral("CASE WHEN %1 THEN KARVO.SO_NUMERO(V.CTESUB_DOC_CNPJ) END").arg(toma + QLatin1Char('2'))) +
             QStringLiteral(" CNPJ_456")
      << so(v3, QStringLiteral("CASE WHEN %1 THEN V.CTESUB_DOC_MODELO END").arg(toma + QLatin1Char('2'))) + QStringLiteral(" mod_457")
      << so(v3, QStringLiteral("CASE WHEN %1 THEN V.CTESUB_DOC_SERIE END").arg(toma + QLatin1Char('2'))) + QStringLiteral(" serie_458")
      << so(v3, QStringLiteral("CASE WHEN %1 THEN V.CTESUB_DOC_NUMERO END").arg(toma + QLatin1Char('2'))) + QStringLiteral(" nro_460")
      << so(v3, QStringLiteral("CASE WHEN %1 THEN TO_CHAR(V.CTESUB_DOC_VALOR, 'FM9999999999990.00') END").arg(toma + QLatin1Char('2'))) +
             QStringLiteral(" valor_461")
      << so(v3, QStringLiteral("CASE WHEN %1 THEN TO_CHAR(V.CTESUB_DOC_DATA, 'YYYY-MM-DD') END").arg(toma + QLatin1Char('2'))) +
             QStringLiteral(" dEmi_462")
      << so(v3, QStringLiteral("CASE WHEN %1 THEN V.CTESUB_REF_CTE END").arg(toma + QLatin1Char('3'))) + QStringLiteral(" refCTe_463")
      << so(!v2, QStringLiteral("CASE WHEN V.TIPO_CTE = 3 AND (NVL(V.CTESUB_TOMADOR_PAPEL, -1) <> NVL(V.TOMADOR_PAPEL, 0) "
                                "OR NVL(V.CTESUB_TOMADOR_ID_ENTIDADE, -1) <> NVL(V.TOMADOR_PAPEL_ID_ENTIDADE, -1)) "
                                "THEN 1 END")) +
             QStringLiteral(" indAlteraToma_1412");
    // The annulled key and date are for type 2 and do not exist in 4.00. The complemented key is
    // read here for 3.00 only, since for 4.00 kComplemento returns it as a row of its own. MIN
    // keeps the subquery to a single value when a CT-e complements several; without it Oracle
    // would refuse the query.
    c << (v4 ? QStringLiteral("NULL") : QStringLiteral("CASE WHEN V.TIPO_CTE = 2 THEN V.CTEANU_CHAVE_ACESSO END")) +
             QStringLiteral(" chCte_664")
      << (v4 ? QStringLiteral("NULL")
             : QStringLiteral("CASE WHEN V.TIPO_CTE = 2 THEN TO_CHAR(V.CTEANU_DATA_EMISSAO, 'YYYY-MM-DD') END")) +
             QStringLiteral(" dEmi_665")
      << (versao == QLatin1String("3.00")
              ? QStringLiteral("CASE WHEN V.TIPO_CTE = 1 THEN (SELECT MIN(CC.CHAVE_ACESSO_COMPLEMENTADO) "
                               "FROM KARVO_FIS.CTE_COMPLEMENTO CC WHERE CC.ID_CTE = V.ID_CTE) END")
              : QStringLiteral("NULL")) +
             QStringLiteral(" chCTE_1414");
    // Delivery date, full-load flag and CIOT belong to the first branch only. The hash cannot be
    // worked out in SQL: montarTX2CTe computes it beforehand and binds it as :hashCSRT, and both
    // the identifier and the hash are left null unless the company's parameter switches them on.
    // No comma may follow the last column, which is why the list is joined rather than written
    // with separators.
    c << normalOuSubst(QStringLiteral("V.RNTRC")) + QStringLiteral(" RNTRC_1")
      << so(v2, normalOuSubst(QStringLiteral("TO_CHAR(V.DATA_PREVISTA_ENTREGA, 'YYYY-MM-DD')"))) + QStringLiteral(" dPrev_2")
      << so(v2, normalOuSubst(QStringLiteral("NVL(V.LOTACAO, 0)"))) + QStringLiteral(" lota_3")
      << so(v2, QStringLiteral("V.CIOT")) + QStringLiteral(" CIOT_4") << QStringLiteral("KARVO.SO_NUMERO(P.CNPJ_RESP_TECNICO) CNPJ_471")
      << QStringLiteral("P.CONTATO_RESP_TECNICO xContato_472") << QStringLiteral("P.EMAIL_RESP_TECNICO email_473")
      << QStringLiteral("KARVO.SO_NUMERO(P.FONE_RESP_TECNICO) fone_474")
      << QStringLiteral("CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN P.ID_CSRT_RESP_TECNICO END idCSRT_475")
      << QStringLiteral("CASE WHEN NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :hashCSRT END hashCSRT_476")
      << QStringLiteral("V.ID_CTE id_cte");
    // The joins are outer ones so that a company without parameters, or a state without a row in
    // ESTADO, still yields its CT-e; the NVL calls above supply the defaults.
    QString sql = QStringLiteral("SELECT ") + c.join(QStringLiteral(",\n       ")) +
                  QStringLiteral(
                      "\n  FROM KARVO_FIS.V_CTE V\n"
                      "  LEFT JOIN KARVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n"
                      "  LEFT JOIN KARVO_MAT.ESTADO UFE ON UFE.UF = V.EMITENTE_UF\n"
                      "  LEFT JOIN KARVO_VEN.PARAMETROS VP ON VP.CODIGO_EMPRESA = V.CODIGO_EMPRESA\n");
    // These two joins serve indIEToma_1406, which is null in the first branch. An entity may have
    // several CLIENTE rows; grouping them to one registration per entity keeps the join from
    // multiplying the CT-e's row.
    if (!v2)
        sql += QStringLiteral(
            "  LEFT JOIN (SELECT F.ID_ENTIDADE, MAX(F.INSCRICAO_ESTADUAL) IE FROM KARVO_FIN.CLIENTE F GROUP BY F.ID_ENTIDADE)"
            " TOMA_IE ON TOMA_IE.ID_ENTIDADE = V.TOMADOR_PAPEL_ID_ENTIDADE\n"
            "  LEFT JOIN KARVO_VEN.ENTIDADE TE ON TE.ID_ENTIDADE = V.TOMADOR_PAPEL_ID_ENTIDADE\n");
    // The line break before the filter is part of the text, and the caller puts UNION ALL between
    // the branches, so nothing such as an ORDER BY may be added here.
    return sql + QStringLiteral(" WHERE V.ID_CTE = :id_cte\n   AND ") + filtro;
}

// One row shape serves two kinds of document. A row without MODELO is an NF-e and fills only the
// key and PIN; a row with model 01 or 04 is a paper note and fills the other fields.
// adicionarDocumentosCTe looks at the same null to name the section, so mod_605 must stay
// unconverted. Models 00, 10 and 99 are left to kInfOutros.
const QString kInfNFe = QStringLiteral(R"(/*9038*/
SELECT D.MODELO mod_605,
       CASE WHEN D.MODELO IS NULL THEN D.NFE_CHAVE_ACESSO END chave_703,
       CASE WHEN D.MODELO IS NULL THEN D.PIN END PIN_704,
       CASE WHEN D.MODELO IS NOT NULL THEN D.SERIE END serie_606,
       CASE WHEN D.MODELO IS NOT NULL THEN D.NUMERO END nDoc_607,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') END dEmi_608,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_BASE_ICMS, 'FM9999999999990.00') END vBC_690,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_ICMS, 'FM9999999999990.00') END vICMS_691,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_BASE_ICMS_ST, 'FM9999999999990.00') END vBCST_692,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_ICMS_ST, 'FM9999999999990.00') END vST_693,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_PRODUTOS, 'FM9999999999990.00') END vProd_694,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_TOTAL, 'FM9999999999990.00') END vNF_695,
       CASE WHEN D.MODELO IS NOT NULL THEN D.CFOP END nCFOP_696,
       CASE WHEN D.MODELO IS NOT NULL AND (SELECT NVL(C.VERSAO_MODAL, '2.00') FROM KARVO_FIS.CTE C
                                           WHERE C.ID_CTE = D.ID_CTE) NOT IN ('3.00', '4.00')
            THEN KARVO.SO_NUMERO(D.RETIRADA_CNPJ) END CNPJ_699,
       D.ID_CTE_DOCUMENTO id_cte_documento
  FROM KARVO_FIS.CTE_DOCUMENTO D
 WHERE D.ID_CTE = :id_cte
   AND (D.MODELO IS NULL OR D.MODELO IN ('01', '04'))
 ORDER BY D.ID_CTE_DOCUMENTO)");

// Takes the models that kInfNFe leaves out, so the two lists must not overlap or a document would
// appear twice. Model 99 always reads 'Outros', whatever description was typed; the other two use
// the recorded one. Complements and service types 3 and 4 have none of these.
const QString kInfOutros = QStringLiteral(R"(/*9038*/
SELECT D.MODELO tpDoc_711,
       CASE WHEN D.MODELO = '99' THEN 'Outros' ELSE D.DESCRICAO_OUTROS END descOutros_712,
       D.NUMERO nDoc_713,
       TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_714,
       TO_CHAR(D.VALOR_TOTAL, 'FM9999999999990.00') vDocFisc_715,
       D.ID_CTE_DOCUMENTO id_cte_documento
  FROM KARVO_FIS.CTE_DOCUMENTO D, KARVO_FIS.CTE C
 WHERE D.ID_CTE = :id_cte
   AND C.ID_CTE = D.ID_CTE
   AND D.MODELO IN ('00', '10', '99')
   AND C.TIPO_CTE <> 1
   AND C.TIPO_SERVICO NOT IN (3, 4)
 ORDER BY D.ID_CTE_DOCUMENTO)");

// Names are cut to fifteen characters. A complement is excluded because its components come from
// kComplementoCompPrest, under each complemented key.
const QString kCompPrest = QStringLiteral(R"(/*9038*/
SELECT SUBSTR(T.DESCRICAO, 1, 15) xNome_231,
       TO_CHAR(S.VALOR, 'FM9999999999990.00') vComp_232,
       S.ID_CTE_SERVICO id_cte_servico
  FROM KARVO_FIS.CTE_SERVICO_COMPONENTE S, KARVO_FIS.CTE_COMPONENTE_TRANSPORTE T, KARVO_FIS.CTE C
 WHERE S.ID_CTE = :id_cte
   AND T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE
   AND C.ID_CTE = S.ID_CTE
   AND C.TIPO_CTE <> 1
 ORDER BY S.ID_CTE_SERVICO)");

const QString kCarga = QStringLiteral(R"(/*9038*/
SELECT G.UNIDADE cUnid_274,
       NVL(M.DESCRICAO, G.TIPO_MEDIDA) tpMed_275,
       TO_CHAR(G.QUANTIDADE, 'FM99999999990.0000') qCarga_276,
       G.ID_CTE_CARGA id_cte_carga
  FROM KARVO_FIS.CTE_CARGA G, KARVO_FIS.CTE C, KARVO_FIS.V_CTE_TIPO_MEDIDA M
 WHERE G.ID_CTE = :id_cte
   AND C.ID_CTE = G.ID_CTE
   AND C.TIPO_CTE IN (0, 3)
   AND M.ID_CTE_TIPO_MEDIDA(+) = G.ID_CTE_TIPO_MEDIDA
 ORDER BY G.ID_CTE_CARGA)");

// Only for the older layouts; in 3.00 and 4.00 it returns no rows and no section is written. A
// cargo value of zero is sent as null instead of 0.00.
const QString kSeguro = QStringLiteral(R"(/*9038*/
SELECT S.RESPONSAVEL_SEGURO respSeg_279,
       S.NOME_SEGURADORA xSeg_280,
       S.NUMERO_APOLICE nApol_281,
       CASE WHEN C.TIPO_CTE = 0 THEN S.NUMERO_AVERBACAO END nAver_282,
       CASE WHEN NVL(S.VALOR_CARGA, 0) <> 0 THEN TO_CHAR(S.VALOR_CARGA, 'FM9999999999990.00') END vCarga_283,
       S.ID_CTE_SEGURO id_cte_seguro
  FROM KARVO_FIS.CTE_SEGURO S, KARVO_FIS.CTE C
 WHERE S.ID_CTE = :id_cte
   AND C.ID_CTE = S.ID_CTE
   AND C.TIPO_CTE IN (0, 3)
   AND NVL(C.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')
 ORDER BY S.ID_CTE_SEGURO)");

// The previous documents of the trip order, or of the CT-e when it has none.
const QString kOrigemDocAnterior = QStringLiteral(R"(
  FROM KARVO_FIS.CTE_DOC_ANTERIOR A, KARVO_FIS.CTE C
 WHERE C.ID_CTE = :id_cte
   AND C.TIPO_SERVICO NOT IN (3, 4)
   AND ((C.ID_CTE_VIAGEM_PEDIDO IS NOT NULL AND A.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)
     OR (C.ID_CTE_VIAGEM_PEDIDO IS NULL AND A.ID_CTE = C.ID_CTE)))");

// Joined to kOrigemDocAnterior when the program starts. Constants of one source file are
// initialised in the order they are written, so that one must stay above this.
const QString kDocAnteriorEmissor = QStringLiteral(R"(/*9038*/
SELECT KARVO.SO_NUMERO(A.EMISSOR_CPF_CNPJ) CNPJ_301,
       A.EMISSOR_INSCRICAO_ESTADUAL IE_303,
       A.EMISSOR_UF UF_304,
       A.EMISSOR_NOME xNome_305,
       A.ID_CTE_DOC_ANTERIOR id_cte_doc_anterior)") +
                                    kOrigemDocAnterior + QStringLiteral("\n ORDER BY A.ID_CTE_DOC_ANTERIOR");

// Shares the source of the issuer query and only narrows it to rows with a key. A document can
// therefore never appear here when the issuer query is empty, which adicionarDocAnterioresCTe
// relies on to leave early.
const QString kDocAnterior = QStringLiteral(R"(/*9038*/
SELECT A.CHAVE_ACESSO chCTe_315,
       A.ID_CTE_DOC_ANTERIOR id_cte_doc_anterior)") +
                             kOrigemDocAnterior +
                             QStringLiteral("\n   AND A.CHAVE_ACESSO IS NOT NULL\n ORDER BY A.ID_CTE_DOC_ANTERIOR");

// Only service type 4 has these rows, one of the two types that the previous documents exclude.
const QString kMultimodal = QStringLiteral(R"(/*9038*/
SELECT M.CHAVE_ACESSO chCTeMultimodal_1480,
       M.ID_CTE_DOC_MULTIMODAL id_cte_doc_multimodal
  FROM KARVO_FIS.CTE_DOC_MULTIMODAL M, KARVO_FIS.CTE C
 WHERE M.ID_CTE = :id_cte
   AND C.ID_CTE = M.ID_CTE
   AND C.TIPO_SERVICO = 4
 ORDER BY M.ID_CTE_DOC_MULTIMODAL)");

// The complemented keys of a complement CT-e; from modal version 4 on one
// more row with the key alone.
const QString kComplemento = QStringLiteral(R"(/*9038*/
SELECT X.chCTe_381, X.vTPrest_382, X.chCTE_1414, X.id_cte_complemento
  FROM (SELECT CC.CHAVE_ACESSO_COMPLEMENTADO chCTe_381,
               TO_CHAR(CC.VALOR_COMPLEMENTO, 'FM9999999999990.00') vTPrest_382,
               NULL chCTE_1414,
               CC.ID_CTE_COMPLEMENTO id_cte_complemento,
               0 ordem
          FROM KARVO_FIS.CTE_COMPLEMENTO CC, KARVO_FIS.CTE C
         WHERE CC.ID_CTE = :id_cte
           AND C.ID_CTE = CC.ID_CTE
           AND C.TIPO_CTE = 1
        UNION ALL
        SELECT NULL, NULL, MIN(CC.CHAVE_ACESSO_COMPLEMENTADO), 0, 1
          FROM KARVO_FIS.CTE_COMPLEMENTO CC, KARVO_FIS.CTE C
         WHERE CC.ID_CTE = :id_cte
           AND C.ID_CTE = CC.ID_CTE
           AND C.TIPO_CTE = 1
           AND C.VERSAO_MODAL >= '4.00'
        HAVING COUNT(*) > 0) X
 ORDER BY X.ordem, X.id_cte_complemento)");

// Keyed by the complement, not by the CT-e, so it runs once for each complement row and is bound
// by adicionarComponentesComplemento.
const QString kComplementoCompPrest = QStringLiteral(R"(/*9038*/
SELECT SUBSTR(K.DESCRICAO, 1, 15) xNome_384,
       TO_CHAR(K.VALOR, 'FM9999999999990.00') vComp_385,
       K.ID_CTE_COMPLEMENTO_COMPONENTE id_cte_complemento_componente
  FROM KARVO_FIS.CTE_COMPLEMENTO_COMPONENTE K
 WHERE K.ID_CTE_COMPLEMENTO = :id_cte_complemento
 ORDER BY K.ID_CTE_COMPLEMENTO_COMPONENTE)");

// A registration kept as a number loses its leading zeros; LPAD restores them, so thirteen digits
// gain one zero in front. A null stays null.
const QString kValePedagio = QStringLiteral(R"(/*9038*/
SELECT LPAD(KARVO.SO_NUMERO(V.CNPJ_FORNECEDOR), 14, '0') CNPJForn_323,
       V.NUMERO_COMPROVANTE nCompra_324,
       LPAD(KARVO.SO_NUMERO(V.CNPJ_RESPONSAVEL), 14, '0') CNPJPg_325,
       V.ID_CTE_VALE_PEDAGIO id_cte_vale_pedagio
  FROM KARVO_FIS.CTE_VALE_PEDAGIO V, KARVO_FIS.CTE C
 WHERE V.ID_CTE = :id_cte
   AND C.ID_CTE = V.ID_CTE
   AND C.TIPO_CTE IN (0, 3)
   AND NVL(C.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')
 ORDER BY V.ID_CTE_VALE_PEDAGIO)");

// In 3.00 and 4.00 a vehicle is an observation carrying its plate; the
// vehicle's own fields stay null there, so its section holds only the two.
const QString kVeiculos = QStringLiteral(R"(/*9038*/
SELECT CASE WHEN O.OBS = 1 THEN 'PLACA' END xCampo_89,
       CASE WHEN O.OBS = 1 THEN E.PLACA END xTexto_90,
       CASE WHEN O.OBS = 0 THEN E.RENAVAM END RENAVAM_332,
       CASE WHEN O.OBS = 0 THEN E.PLACA END placa_334,
       CASE WHEN O.OBS = 0 THEN E.TARA END tara_335,
       CASE WHEN O.OBS = 0 THEN TO_CHAR(E.CAPACIDADE_KG) END capKG_336,
       CASE WHEN O.OBS = 0 THEN E.CAPACIDADE_M3 END capM3_337,
       CASE WHEN O.OBS = 0 THEN E.TIPO_PROPRIEDADE END tpProp_338,
       CASE WHEN O.OBS = 0 THEN E.TIPO_VEICULO END tpVeic_339,
       CASE WHEN O.OBS = 0 THEN E.TIPO_RODADO END tpRod_340,
       CASE WHEN O.OBS = 0 THEN E.TIPO_CARROCERIA END tpCar_341,
       CASE WHEN O.OBS = 0 THEN E.UF END uf_342,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN KARVO.SO_NUMERO(E.PROPRIETARIO_CPF_CNPJ) END CNPJ_344,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN E.PROPRIETARIO_RNTRC END RNTRC_346,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN E.PROPRIETARIO_NOME END xNome_347,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN E.PROPRIETARIO_INSCRICAO_ESTADUAL END IE_348,
       CASE WHEN O.OBS = 0 THEN E.PROPRIETARIO_UF END UF_349,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN E.PROPRIETARIO_TIPO END tpProp_350,
       E.ID_CTE_VEICULO id_cte_veiculo
  FROM KARVO_FIS.CTE_VEICULO E,
       (SELECT C.ID_CTE, CASE WHEN C.VERSAO_MODAL IN ('3.00', '4.00') THEN 1 ELSE 0 END OBS
          FROM KARVO_FIS.CTE C) O
 WHERE E.ID_CTE = :id_cte
   AND O.ID_CTE = E.ID_CTE
 ORDER BY E.ID_CTE_VEICULO)");

// Follows the same switch as kVeiculos: in 3.00 and 4.00 only xCampo_89 and xTexto_90 are filled,
// otherwise only the name and the CPF. adicionarMotoristasCTe chooses the section by whether
// xCampo_89 is null.
const QString kMotoristas = QStringLiteral(R"(/*9038*/
SELECT CASE WHEN O.OBS = 1 THEN 'MOTORISTA' END xCampo_89,
       CASE WHEN O.OBS = 1 THEN M.NOME END xTexto_90,
       CASE WHEN O.OBS = 0 THEN M.NOME END xNome_352,
       CASE WHEN O.OBS = 0 THEN LPAD(KARVO.SO_NUMERO(M.CPF), 11, '0') END CPF_353,
       M.ID_CTE_MOTORISTA id_cte_motorista
  FROM KARVO_FIS.CTE_MOTORISTA M,
       (SELECT C.ID_CTE, CASE WHEN C.VERSAO_MODAL IN ('3.00', '4.00') THEN 1 ELSE 0 END OBS
          FROM KARVO_FIS.CTE C) O
 WHERE M.ID_CTE = :id_cte
   AND O.ID_CTE = M.ID_CTE
 ORDER BY M.ID_CTE_MOTORISTA)");

// Read before the main query, because its answer decides what is bound there. The outer join keeps
// the CT-e's row when the company has no parameters, and the switch then reads 0.
const QString kParametros = QStringLiteral(R"(/*9038*/
SELECT NVL(P.ENVIA_HASH_RESP_TECNICO, 0) envia_hash_resp_tecnico,
       P.CODIGO_CSRT_RESP_TECNICO codigo_csrt_resp_tecnico,
       C.CHAVE_ACESSO chave_acesso,
       C.ID_CTE id_cte
  FROM KARVO_FIS.CTE C
  LEFT JOIN KARVO_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
 WHERE C.ID_CTE = :id_cte)");

// Only prepares the query; nothing is opened. `dono` becomes its parent and is what releases it,
// so callers keep a plain pointer and must not delete it.
TQuery* consulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

void defineParametro(TQuery* q, const char* nome, const QVariant& valor) {
    TParam* p = q->Params().FindParam(QLatin1String(nome));
    // A name the statement does not use is passed over silently, so a misspelt parameter shows up
    // as a query that finds nothing and not as an error at this point.
    if (!p) return;
    // The null test comes first because a null has no useful text or number. Whatever is not a
    // string is bound as a floating number, which holds an int id exactly.
    if (valor.isNull())
        p->Clear();
    else if (valor.typeId() == QMetaType::QString)
        p->setAsString(valor.toString());
    else
        p->setAsFloat(valor.toDouble());
}

// Closes the query when it goes, also on failure.
struct Fecha {
    // Borrowed, not owned: it must outlive this object. Declare the guard before calling Open, as
    // is done throughout, so that a failure while opening also closes the query.
    TQuery* q;
    ~Fecha() { q->Close(); }
};

// Puts line breaks between the lines and none after the last; an empty list gives an empty text.
QString textoDaLista(const QStringList& linhas) { return linhas.join(QStringLiteral("\r\n")); }

}  // namespace

// Builds SQL expressions for the view's columns, not values. For REMETENTE the IE entry is
// V.REMETENTE_IE, and the document column is split in two: type F sends the digits to the CPF,
// anything else, a null type included, to the CNPJ, so at most one of them is filled. NOT negates
// the whole comparison, since it binds more loosely than the equals sign.
ColunasParteCTe colunasParteCTe(const QString& p) {
    const QString doc = QStringLiteral("KARVO.SO_NUMERO(V.%1_CPF_CNPJ)").arg(p);
    const QString fisica = QStringLiteral("NVL(V.%1_TIPO, 'J') = 'F'").arg(p);
    auto coluna = [&](const char* nome) { return QStringLiteral("V.%1_%2").arg(p, QLatin1String(nome)); };
    // Filled by position, so this order must match the order of the fields in ColunasParteCTe.
    // Most are plain text expressions, and a swap would compile without complaint.
    return {QStringLiteral("CASE WHEN NOT %1 THEN %2 END").arg(fisica, doc),
            QStringLiteral("CASE WHEN %1 THEN %2 END").arg(fisica, doc),
            coluna("IE"),
            QStringLiteral("KARVO.SO_NUMERO(%1)").arg(coluna("FONE")),
            coluna("LOGRADOURO"),
            coluna("NUMERO"),
            coluna("BAIRRO"),
            coluna("CODIGO_MUNICIPIO"),
            coluna("CIDADE"),
            QStringLiteral("KARVO.SO_NUMERO(%1)").arg(coluna("CEP")),
            coluna("UF"),
            coluna("CODIGO_PAIS"),
            coluna("PAIS")};
}

// The result takes its column names from the first branch; the aliases of the other two are
// ignored. A field renamed only in a later branch therefore never reaches the TX2. UNION ALL
// avoids a comparison of rows that is not needed, as the filters already keep the branches apart.
QString sqlTagsCTe() {
    return QStringLiteral("/*9038*/\n") + ramoTagsCTe(QString()) + QStringLiteral("\nUNION ALL\n") +
           ramoTagsCTe(QStringLiteral("3.00")) + QStringLiteral("\nUNION ALL\n") + ramoTagsCTe(QStringLiteral("4.00"));
}

QString sqlTagsCTeVeiculos() { return kVeiculos; }

// `decifrar` turns the stored responsible's code into the plain one. It may be empty, and then
// montarTX2CTe goes on without a hash. Each query gets an object name equal to its member's, and
// none is opened yet.
RegistroCTe::RegistroCTe(std::function<QString(const QString&)> decifrar) : decifrar_(std::move(decifrar)) {
    Q_TagsCTe = consulta(&dono_, "Q_TagsCTe", QString());
    Q_TagsCTeInfNFe = consulta(&dono_, "Q_TagsCTeInfNFe", kInfNFe);
    Q_TagsCTeInfOutros = consulta(&dono_, "Q_TagsCTeInfOutros", kInfOutros);
    Q_TagsCTeCompPrest = consulta(&dono_, "Q_TagsCTeCompPrest", kCompPrest);
    Q_TagsCTeCarga = consulta(&dono_, "Q_TagsCTeCarga", kCarga);
    Q_TagsCTeSeguro = consulta(&dono_, "Q_TagsCTeSeguro", kSeguro);
    Q_CTeDocAnteeriorEmissor = consulta(&dono_, "Q_CTeDocAnteeriorEmissor", kDocAnteriorEmissor);
    Q_CteDocAnterior = consulta(&dono_, "Q_CteDocAnterior", kDocAnterior);
    Q_TagsCTeDocMultimodal = consulta(&dono_, "Q_TagsCTeDocMultimodal", kMultimodal);
    Q_TagsCTeComplemento = consulta(&dono_, "Q_TagsCTeComplemento", kComplemento);
    Q_TagsCTeComplementoCompPrest = consulta(&dono_, "Q_TagsCTeComplementoCompPrest", kComplementoCompPrest);
    Q_TagsCTeValePedagio = consulta(&dono_, "Q_TagsCTeValePedagio", kValePedagio);
    Q_TagsCTeVeiculos = consulta(&dono_, "Q_TagsCTeVeiculos", kVeiculos);
    Q_TagsCTeMotoristas = consulta(&dono_, "Q_TagsCTeMotoristas", kMotoristas);
    Q_ParametrosCTe = consulta(&dono_, "Q_ParametrosCTe", kParametros);
    // The query was created with an empty statement above; its text is built and set here, once,
    // and later runs only change the parameters.
    Q_TagsCTe->SQL().setText(sqlTagsCTe());
}

// Nothing to delete by hand: the queries were created with dono_ as their parent.
RegistroCTe::~RegistroCTe() = default;

// Runs a query that has an :id_cte parameter and calls `porLinha` once per row, with the query
// standing on that row. The callback may read fields and run other queries, but must not move,
// close or reopen this one, since the loop goes on from the same cursor. No rows means no calls,
// and an exception from the callback leaves with the query closed.
void RegistroCTe::secoes(TQuery* q, const TCTe& cte, const std::function<void(TQuery&)>& porLinha) {
    q->Close();
    defineParametro(q, "id_cte", cte.id_cte);
    Fecha fecha{q};
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) porLinha(*q);
}

namespace {

// One section of the row: "incluir" + name, its fields, "salvar" + name.
void secao(QStringList& l, const QString& nome, const TDataSet& q) {
    // For the name infQ the result is incluirinfQ, the current row's field lines, then salvarinfQ.
    // The two markers must carry the same name, and the row is read without moving the cursor.
    l << QStringLiteral("incluir") + nome;
    edoc::tx2::adicionarCamposTX2(l, q);
    l << QStringLiteral("salvar") + nome;
}

}  // namespace

// Replaces cte.CTe and cte.chave_acesso with what the database holds for cte.id_cte. Raises
// ErroRegistroCTe when there is no key. If a later query fails, the list keeps the sections added
// so far and nothing is stored, because storing is the last step.
void RegistroCTe::montarTX2CTe(TCTe& cte) {
    // Cleared before any query so that a failure does not leave the sections of an earlier run
    // looking like a result.
    cte.CTe = QStringList();
    // The technical responsible's hash over the code and the access key.
    QString hash;
    {
        // This block has its own scope so that the parameter query is closed before the main one
        // is opened.
        Q_ParametrosCTe->Close();
        defineParametro(Q_ParametrosCTe, "id_cte", cte.id_cte);
        Fecha fecha{Q_ParametrosCTe};
        Q_ParametrosCTe->Open();
        // Testing for an empty result first keeps the field from being read when there is no
        // current row.
        if (!Q_ParametrosCTe->IsEmpty() &&
            Q_ParametrosCTe->FieldByName(QStringLiteral("envia_hash_resp_tecnico"))->AsInteger() == 1) {
            const QString guardado =
                Q_ParametrosCTe->FieldByName(QStringLiteral("codigo_csrt_resp_tecnico"))->AsString();
            // A key already held in the record wins over the stored one; a blank one counts as
            // missing.
            const QString chave = cte.chave_acesso.trimmed().isEmpty()
                                      ? Q_ParametrosCTe->FieldByName(QStringLiteral("chave_acesso"))->AsString()
                                      : cte.chave_acesso;
            // Code first, key second: the digest depends on that order. Without a stored code or a
            // function to decipher it the hash stays empty, which is not treated as an error.
            if (!guardado.isEmpty() && decifrar_)
                hash = CodificaBase64Texto(DigestParaHex(SHA1Texto(decifrar_(guardado) + chave)));
        }
    }
    QStringList linhas;
    {
        Q_TagsCTe->Close();
        defineParametro(Q_TagsCTe, "id_cte", cte.id_cte);
        // An empty hash is bound as null through the empty QVariant, so hashCSRT_476 has no value
        // rather than an empty text.
        defineParametro(Q_TagsCTe, "hashCSRT", hash.isEmpty() ? QVariant() : QVariant(hash));
        Fecha fecha{Q_TagsCTe};
        Q_TagsCTe->Open();
        const QString id = Q_TagsCTe->IsEmpty() ? QString()
                                                : Q_TagsCTe->FieldByName(QStringLiteral("id_3"))->AsString();
        // Skips the three letters of the 'CTe' prefix and takes the 44 digits. With no row the id
        // is empty; with a row but no key Oracle returns just 'CTe'. Both leave an empty string
        // here and end in the exception below.
        cte.chave_acesso = id.mid(3, 44);
        if (cte.chave_acesso.trimmed().isEmpty())
            throw ErroRegistroCTe(QStringLiteral("Atenção! A Chave de acesso não foi gerada corretamente!"));
        secao(linhas, QStringLiteral("CTe"), *Q_TagsCTe);
        // From here on the methods append straight to cte.CTe, so the main section must be in
        // place before the first of them.
        cte.CTe = linhas;
        // The order of these calls is the order of the sections in the text. The main query stays
        // open meanwhile, which does no harm because each method uses queries of its own.
        adicionarDocumentosCTe(cte);
        adicionarComponentesCTe(cte);
        adicionarCargaCTe(cte);
        adicionarSegurosCTe(cte);
        adicionarDocAnterioresCTe(cte);
        adicionarMultimodalCTe(cte);
        adicionarComplementosCTe(cte);
        adicionarValePedagioCTe(cte);
        adicionarVeiculosCTe(cte);
        adicionarMotoristasCTe(cte);
    }
    // Done after the main query is closed. A failure to store does not undo the result: the
    // sections remain in cte.CTe for the caller.
    gravarTX2CTe(cte);
}

// Notes come first and the other documents after them, each group in the order of its ids. A null
// mod_605 marks an NF-e and gives InfNFe; a model such as 01 gives InfNF.
void RegistroCTe::adicionarDocumentosCTe(TCTe& cte) {
    secoes(Q_TagsCTeInfNFe, cte, [&](TQuery& q) {
        secao(cte.CTe,
              q.FieldByName(QStringLiteral("mod_605"))->IsNull() ? QStringLiteral("InfNFe") : QStringLiteral("InfNF"),
              q);
    });
    secoes(Q_TagsCTeInfOutros, cte, [&](TQuery& q) { secao(cte.CTe, QStringLiteral("InfOutros"), q); });
}

void RegistroCTe::adicionarComponentesCTe(TCTe& cte) {
    secoes(Q_TagsCTeCompPrest, cte, [&](TQuery& q) { secao(cte.CTe, QStringLiteral("Comp"), q); });
}

void RegistroCTe::adicionarCargaCTe(TCTe& cte) {
    secoes(Q_TagsCTeCarga, cte, [&](TQuery& q) { secao(cte.CTe, QStringLiteral("infQ"), q); });
}

void RegistroCTe::adicionarSegurosCTe(TCTe& cte) {
    secoes(Q_TagsCTeSeguro, cte, [&](TQuery& q) { secao(cte.CTe, QStringLiteral("seg"), q); });
}

// The sections are nested, so the markers are written by hand instead of through `secao`: the
// issuer's fields come first, then an idDocAntEle section per document, and only then the closing
// marker. The issuer is taken from the first row alone, and its query stays open while the
// documents are read through the other one.
void RegistroCTe::adicionarDocAnterioresCTe(TCTe& cte) {
    Q_CTeDocAnteeriorEmissor->Close();
    defineParametro(Q_CTeDocAnteeriorEmissor, "id_cte", cte.id_cte);
    Fecha fecha{Q_CTeDocAnteeriorEmissor};
    Q_CTeDocAnteeriorEmissor->Open();
    // Leaves before the opening marker is written, so that no empty emiDocAnt section appears; the
    // guard still closes the query.
    if (Q_CTeDocAnteeriorEmissor->IsEmpty()) return;
    cte.CTe << QStringLiteral("incluiremiDocAnt");
    edoc::tx2::adicionarCamposTX2(cte.CTe, *Q_CTeDocAnteeriorEmissor);
    secoes(Q_CteDocAnterior, cte, [&](TQuery& q) { secao(cte.CTe, QStringLiteral("idDocAntEle"), q); });
    cte.CTe << QStringLiteral("salvaremiDocAnt");
}

void RegistroCTe::adicionarMultimodalCTe(TCTe& cte) {
    secoes(Q_TagsCTeDocMultimodal, cte, [&](TQuery& q) { secao(cte.CTe, QStringLiteral("infCTeMultimodal"), q); });
}

// Each complement's own section is closed before its components are added, so these follow it
// rather than sit inside it. The extra row that carries only the key has id 0 and gets no
// components.
void RegistroCTe::adicionarComplementosCTe(TCTe& cte) {
    secoes(Q_TagsCTeComplemento, cte, [&](TQuery& q) {
        secao(cte.CTe, QStringLiteral("infCTeComp"), q);
        const double complemento = q.FieldByName(QStringLiteral("id_cte_complemento"))->AsFloat();
        if (complemento > 0) adicionarComponentesComplemento(cte, complemento);
    });
}

// Cannot go through `secoes`, which binds the CT-e's id, whereas this query expects the
// complement's. It is called while the complement query is still in its loop, which works because
// the two are separate objects.
void RegistroCTe::adicionarComponentesComplemento(TCTe& cte, double id_cte_complemento) {
    TQuery* q = Q_TagsCTeComplementoCompPrest;
    q->Close();
    defineParametro(q, "id_cte_complemento", id_cte_complemento);
    Fecha fecha{q};
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) secao(cte.CTe, QStringLiteral("compComp"), *q);
}

void RegistroCTe::adicionarValePedagioCTe(TCTe& cte) {
    secoes(Q_TagsCTeValePedagio, cte, [&](TQuery& q) { secao(cte.CTe, QStringLiteral("valePed"), q); });
}

// Rows past kMaximoVeiculos are still read but write nothing, as returning from the callback skips
// one row and does not end the loop. The vehicles kept are those with the lowest ids. The count
// covers both forms of the row, veic and ObsCont.
void RegistroCTe::adicionarVeiculosCTe(TCTe& cte) {
    int n = 0;
    secoes(Q_TagsCTeVeiculos, cte, [&](TQuery& q) {
        if (++n > kMaximoVeiculos) return;
        secao(cte.CTe,
              q.FieldByName(QStringLiteral("xCampo_89"))->IsNull() ? QStringLiteral("veic") : QStringLiteral("ObsCont"),
              q);
    });
}

// Unlike the vehicles, drivers have no limit here. A row with xCampo_89 filled is written as an
// observation, the form used by 3.00 and 4.00.
void RegistroCTe::adicionarMotoristasCTe(TCTe& cte) {
    secoes(Q_TagsCTeMotoristas, cte, [&](TQuery& q) {
        secao(cte.CTe,
              q.FieldByName(QStringLiteral("xCampo_89"))->IsNull() ? QStringLiteral("moto") : QStringLiteral("ObsCont"),
              q);
    });
}

// Keeps a copy of the text on the CT-e's row. Every exception is swallowed, so the caller cannot
// learn from this call whether the copy was stored; an id without a row updates nothing and raises
// nothing either.
void gravarTX2CTe(const TCTe& cte) {
    try {
        TQuery q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setText(QStringLiteral("UPDATE KARVO_FIS.CTE SET ARQUIVO_TX2 = :tx2 WHERE ID_CTE = :id_cte"));
        q.ParamByName(QStringLiteral("tx2"))->setAsString(textoDaLista(cte.CTe));
        q.ParamByName(QStringLiteral("id_cte"))->setAsFloat(cte.id_cte);
        q.ExecSQL();
    } catch (...) {
    }
}

// The same copy for an NF-e, taken from nfe.NFe and written to its own table, with the same
// silence on failure.
void gravarTX2NotaFiscal(const TNFe& nfe) {
    try {
        TQuery q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().setText(
            QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET ARQUIVO_TX2 = :tx2 WHERE ID_NOTA_FISCAL = :id_nota"));
        q.ParamByName(QStringLiteral("tx2"))->setAsString(textoDaLista(nfe.NFe));
        q.ParamByName(QStringLiteral("id_nota"))->setAsFloat(nfe.id_nota);
        q.ExecSQL();
    } catch (...) {
    }
}

// Writes one line per result. For document 15 with situation A, code 100 and text Autorizado the
// line is "CTe: 15 : Resultado: 100  Autorizado", in green.
void exibirResultadoCTe(const TRetornoManager& r, const LogCTe& log) {
    // Calling an empty std::function would throw, so a caller without a console may pass none.
    if (!log) return;
    const QString inicio = QStringLiteral("CTe: ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    // Must come before the colour choice below, where situation P is red: with form FS-DA the same
    // P is shown in green. These lines leave out the return code and carry only the description.
    if (r.situacao == QLatin1String("C") ||
        (r.situacao == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String("FS-DA"))) {
        log(inicio + r.descricaoRetorno, CorLog::Verde);
        return;
    }
    // Situations P, D and G are red and A is green; any other value, an empty one included, falls
    // through to black.
    const CorLog cor = r.situacao == QLatin1String("P") || r.situacao == QLatin1String("D") ||
                               r.situacao == QLatin1String("G")
                           ? CorLog::Vermelho
                       : r.situacao == QLatin1String("A") ? CorLog::Verde
                                                          : CorLog::Preto;
    log(inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno, cor);
}

}  // namespace edoc::cte
