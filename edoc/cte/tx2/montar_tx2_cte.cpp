/*
 * Builds the TX2 text of a CT-e from database rows and numbers the lot it is sent in. The
 * constructor prepares one closed query per section; montarTX2CTe opens the main one, takes the
 * access key from it, and then calls the section methods, which append to the same cte.CTe list.
 * Sections are framed by an "incluir" and a "salvar" line, so the order of the calls is the order
 * of the text. Most of the rules live in the SQL: its conditions decide by CT-e type and modal
 * version which fields are Null and which rows exist. The finished text is stored once the
 * sections have all been written without an error.
 */
#include "edoc/cte/tx2/montar_tx2_cte.h"

#include "edoc/cte/records/registro_cte.h"
#include "edoc/shared/tx2.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>

namespace edoc::manager {

namespace {

// The inner quotes belong to the value: it is pasted into the SELECT as a string literal, not
// bound.
const QString kHomologacao = QStringLiteral("'CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL'");

// FM drops the padding and the 0 before the point keeps a digit: 1234.5 gives 1234.50 and 0 gives
// 0.00. Null stays Null, and a value too wide for the mask comes out as # signs.
QString dinheiro(const QString& valor) { return QStringLiteral("TO_CHAR(%1, 'FM9999999999990.00')").arg(valor); }
// Three integer digits at most: 12.5 gives 12.50, while 1000 would come out as # signs.
QString taxa(const QString& valor) { return QStringLiteral("TO_CHAR(%1, 'FM990.00')").arg(valor); }
QString data(const QString& valor) { return QStringLiteral("TO_CHAR(%1, 'YYYY-MM-DD')").arg(valor); }
// arg replaces both %1 marks with the same expression. 5 March 2024 at 14:07:09 becomes
// 2024-03-05T14:07:09; an offset, where the layout wants one, is added by the caller.
QString dataHora(const QString& valor) {
    return QStringLiteral("TO_CHAR(%1, 'YYYY-MM-DD') || 'T' || TO_CHAR(%1, 'HH24:MI:SS')").arg(valor);
}
// There is no ELSE, so a condition that is false or unknown because of a Null gives Null.
QString quando(const QString& condicao, const QString& valor) {
    return QStringLiteral("CASE WHEN %1 THEN %2 END").arg(condicao, valor);
}

// The main record in one modal version: "" the older layout, "3.00" or "4.00".
// Every branch has the same columns; a field its layout lacks is Null there.
QString ramoTagsCTe(const QString& versao) {
    const bool v2 = versao.isEmpty();
    const bool v4 = versao == u"4.00";
    const bool v3 = versao == u"3.00";
    const QString nulo = QStringLiteral("NULL");
    // A field outside the layout still takes its place as NULL. Skipping it instead would give the
    // branches different column counts and the UNION ALL in sqlTagsCTe would be refused.
    auto so = [&](bool noLayout, const QString& valor) { return noLayout ? valor : nulo; };
    // A company with no parameter row or no environment set counts as 2, hence as homologation;
    // tpAmb_17 uses the same default, so the names and the environment agree.
    const QString homologacao = QStringLiteral("NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) <> 1");
    auto nome = [&](const QString& coluna) {
        return QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(homologacao, kHomologacao, coluna);
    };
    const QString normalOuSubst = QStringLiteral("V.TIPO_CTE IN (0, 3)");
    const QString substituto = QStringLiteral("V.TIPO_CTE = 3");
    const QString outroTomador = QStringLiteral("V.TOMADOR_PAPEL = 4");
    // Added to each CST test below: with SIMPLES_NACIONAL = 1 no CST group is filled and indSN_635
    // is written instead.
    const QString semSimples = QStringLiteral("NVL(V.SIMPLES_NACIONAL, 0) <> 1");
    // The list arrives with its quotes, as in "'40', '41', '51'", because it is pasted straight
    // into IN (...).
    auto cst = [&](const QString& lista) { return semSimples + QStringLiteral(" AND V.ICMS_CST IN (") + lista + u')'; };
    const QString cst90Dentro = cst(QStringLiteral("'90'")) + QStringLiteral(" AND V.UF_INICIO = V.EMITENTE_UF");
    // CST 90 splits by state: start MG with issuer SP falls here, start SP with issuer SP falls in
    // cst90Dentro. An unknown start with a known issuer state also falls here through the '-'
    // default; with both unknown neither condition holds.
    const QString cst90Fora = cst(QStringLiteral("'90'")) + QStringLiteral(" AND NVL(V.UF_INICIO, '-') <> NVL(V.EMITENTE_UF, '-')");
    const QString partilha = QStringLiteral("NVL(V.ICMS_ALIQUOTA_UF_FIM, 0) > 0");
    // Left open at the equals sign; the uses below append 1, 2 or 3.
    const QString pagoNaSubst = substituto + QStringLiteral(" AND V.CTESUB_TIPO_TOMA_ICMS = ");

    // A party's fields: its document split by kind of entity, its name (none
    // without a document when `semDocSemNome`) and address.
    struct Parte {
        const char* prefixo;
        QStringList campos;  // cnpj, cpf, ie, xNome, xFant, fone, xLgr, nro, xCpl, xBairro, cMun, xMun, cep, uf, cPais, xPais
    };
    // The order of this list is the order of the columns in the SELECT, so a new field is placed
    // by where it is added.
    QList<QPair<QString, QString>> c;  // expression, alias
    auto col = [&](const QString& expr, const char* alias) { c.append({expr, QLatin1String(alias)}); };
    // Adds one party. nomes runs parallel to the 16 entries of valores: position decides the
    // value, an empty name leaves the column out, and a list longer than 16 would read past the
    // end of valores.
    auto parte = [&](const QString& p, const QStringList& nomes, const QString& condicao, bool semDocSemNome,
                     bool homologar) {
        // An empty condition means the party is unconditional; wrapping it anyway would produce an
        // invalid CASE WHEN.
        auto se = [&](const QString& valor) { return condicao.isEmpty() ? valor : quando(condicao, valor); };
        QString nomeParte = QStringLiteral("V.%1_NOME").arg(p);
        if (homologar) nomeParte = nome(nomeParte);
        // Wrapped after the homologation text on purpose: a party without a document then gets no
        // name at all, where the reverse order would give an absent party the fixed homologation
        // name.
        if (semDocSemNome)
            nomeParte = quando(QStringLiteral("V.%1_CPF_CNPJ IS NOT NULL").arg(p), nomeParte);
        const edoc::cte::ColunasParteCTe v = edoc::cte::colunasParteCTe(p);
        // The order here must match the alias lists passed in. The fifth and ninth entries are
        // plain NULL, so a name given in those places yields an empty column.
        const QStringList valores = {se(v.cnpj),    se(v.cpf),  se(v.ie),   se(nomeParte), nulo,      se(v.fone),
                                     se(v.xLgr),    se(v.nro),  nulo,       se(v.xBairro), se(v.cMun), se(v.xMun),
                                     se(v.cep),     se(v.uf),   se(v.cPais), se(v.xPais)};
        for (int i = 0; i < nomes.size(); ++i)
            if (!nomes[i].isEmpty()) c.append({valores[i], nomes[i]});
    };

    // The older branch also takes rows whose VERSAO_MODAL is Null, so it writes a fixed version
    // and not the column.
    col(v2 ? QStringLiteral("'2.00'") : QStringLiteral("V.VERSAO_MODAL"), "versao_2");
    // Always starts with 'CTe', even for a missing key, since Oracle joins Null as empty text.
    // montarTX2CTe cuts those three letters off and checks what is left.
    col(QStringLiteral("'CTe' || V.CHAVE_ACESSO"), "id_3");
    col(QStringLiteral("SUBSTR(V.CHAVE_ACESSO, 1, 2)"), "cUF_5");
    // 1234 becomes 00001234 and a missing code becomes 00000000. LPAD also cuts, so a longer
    // number would lose its last digits.
    col(QStringLiteral("LPAD(NVL(V.CODIGO_NUMERICO, 0), 8, '0')"), "cCT_6");
    col(QStringLiteral("V.CFOP"), "CFOP_7");
    col(QStringLiteral("V.NATUREZA_OPERACAO"), "natOp_8");
    col(so(v2, QStringLiteral("V.FORMA_PAGAMENTO")), "forpag_9");
    col(QStringLiteral("V.MODELO"), "mod_10");
    col(QStringLiteral("V.SERIE"), "serie_11");
    col(QStringLiteral("V.NUMERO_DOCUMENTO"), "nCT_12");
    // The 3.00 and 4.00 layouts carry the offset, as in 2024-03-05T14:07:09-03:00, with -03:00
    // standing in when the issuer has none; the older layout ends at the seconds.
    col(dataHora(QStringLiteral("V.DATA_EMISSAO")) +
            (v2 ? QString() : QStringLiteral(" || NVL(V.EMITENTE_FUSO_HORARIO, '-03:00')")),
        "dhEmi_13");
    col(QStringLiteral("1"), "tpImp_14");
    col(QStringLiteral("NVL(V.FORMA_EMISSAO, 1)"), "tpEmis_15");
    // The 44th and last position of the access key.
    col(QStringLiteral("SUBSTR(V.CHAVE_ACESSO, 44, 1)"), "cDV_16");
    col(QStringLiteral("NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2)"), "tpAmb_17");
    col(QStringLiteral("V.TIPO_CTE"), "tpCTE_18");
    // This column holds one value, so MIN picks a single key when several CT-es are complemented.
    // For 4.00 the key comes from the separate row in kComplemento, and the older layout uses
    // chave_467 further down.
    col(so(v3, quando(QStringLiteral("V.TIPO_CTE = 1"),
                      QStringLiteral("(SELECT MIN(CC.CHAVE_ACESSO_COMPLEMENTADO) FROM KARVO_FIS.CTE_COMPLEMENTO CC "
                                     "WHERE CC.ID_CTE = V.ID_CTE)"))),
        "chCTE_1414");
    col(QStringLiteral("0"), "procEmi_19");
    col(QStringLiteral("NVL(VP.VERSAO_PROCESSO_EMISSAO_NFE, 'KARVO 1.0')"), "verProc_20");
    col(so(v2, QStringLiteral("V.CTE_REFERENCIADO_CHAVE")), "RefCTE_21");
    col(QStringLiteral("V.CODIGO_MUNICIPIO_ENVIO"), "cMunEnv_672");
    col(QStringLiteral("V.MUNICIPIO_ENVIO"), "xMunEnv_673");
    col(QStringLiteral("V.UF_ENVIO"), "UFEnv_674");
    col(QStringLiteral("V.MODAL"), "modal_25");
    col(QStringLiteral("V.TIPO_SERVICO"), "tpServ_26");
    col(QStringLiteral("V.CODIGO_MUNICIPIO_INICIO"), "cMunIni_27");
    col(QStringLiteral("V.MUNICIPIO_INICIO"), "xMunIni_28");
    col(QStringLiteral("V.UF_INICIO"), "UFini_29");
    col(QStringLiteral("V.CODIGO_MUNICIPIO_FIM"), "cMunFim_30");
    col(QStringLiteral("V.MUNICIPIO_FIM"), "xMunFim_31");
    col(QStringLiteral("V.UF_FIM"), "UFFim_32");
    col(QStringLiteral("NVL(V.RETIRA, 1)"), "retira_33");
    // The first match wins: a payer flagged as non-contributor gives 9 even if its registration
    // reads ISENTO; ' isento ' gives 2 after trimming and upper-casing; the rest, a missing
    // registration included, gives 1.
    col(so(!v2, QStringLiteral("CASE WHEN NVL(V.TOMADOR_PAPEL_NAO_CONTRIBUINTE, 0) = 1 THEN 9 "
                               "WHEN UPPER(TRIM(V.TOMADOR_PAPEL_IE)) = 'ISENTO' THEN 2 ELSE 1 END")),
        "indIEToma_1406");
    // Roles 0 to 3 go here and role 4 goes to toma_38, so at most one of the two is filled. A
    // missing role counts as 0.
    col(QStringLiteral("CASE WHEN NVL(V.TOMADOR_PAPEL, 0) BETWEEN 0 AND 3 THEN NVL(V.TOMADOR_PAPEL, 0) END"),
        "toma_36");
    col(quando(outroTomador, QStringLiteral("4")), "toma_38");
    // These columns are filled for role 4 alone, since for roles 0 to 3 the number in toma_36
    // already says which party pays. Neither name rule is switched on for this party.
    parte(QStringLiteral("TOMADOR"),
          {"cnpj_39", "cpf_40", "IE_41", "xNome_42", "xFant_43", "fone_44", "xlgr_46", "nro_47", "xcpl_48",
           "xBairro_49", "cMun_50", "xMun_51", "cep_52", "uf_53", "cPais_54", "xPais_55"},
          outroTomador, false, false);
    col(quando(outroTomador, QStringLiteral("V.TOMADOR_EMAIL")), "Email_601");
    // The test is needed because Oracle joins Null as empty text: without it a CT-e with no
    // contingency date would give a lone "T" and not Null.
    col(quando(QStringLiteral("V.CONTINGENCIA_DATA IS NOT NULL"), dataHora(QStringLiteral("V.CONTINGENCIA_DATA"))),
        "dhCont_602");
    col(QStringLiteral("V.CONTINGENCIA_JUSTIFICATIVA"), "xJust_603");
    col(QStringLiteral("V.OBSERVACOES"), "xObs_87");
    col(QStringLiteral("KARVO.SO_NUMERO(V.EMITENTE_CNPJ)"), "cnpj_95");
    col(QStringLiteral("KARVO.SO_NUMERO(V.EMITENTE_IE)"), "ie_96");
    col(nome(QStringLiteral("V.EMITENTE_RAZAO_SOCIAL")), "xNome_97");
    col(QStringLiteral("V.EMITENTE_NOME_FANTASIA"), "xFant_98");
    col(QStringLiteral("V.EMITENTE_LOGRADOURO"), "xLgr_100");
    col(QStringLiteral("V.EMITENTE_NUMERO"), "nro_101");
    col(nulo, "xCpl_102");
    col(QStringLiteral("V.EMITENTE_BAIRRO"), "xBairro_103");
    col(QStringLiteral("V.EMITENTE_CODIGO_MUNICIPIO"), "cMun_104");
    col(QStringLiteral("V.EMITENTE_CIDADE"), "xMun_105");
    col(QStringLiteral("KARVO.SO_NUMERO(V.EMITENTE_CEP)"), "cep_106");
    col(QStringLiteral("V.EMITENTE_UF"), "uf_107");
    col(QStringLiteral("KARVO.SO_NUMERO(V.EMITENTE_FONE)"), "fone_110");
    col(so(v4, QStringLiteral("V.EMITENTE_REGIME_TRIBUTARIO")), "CRT_1573");
    // Has no condition and no document test, so the name is written even when the document is
    // missing, and is replaced in homologation.
    parte(QStringLiteral("REMETENTE"),
          {"cnpj_112", "cpf_113", "ie_114", "xNome_115", "xFant_116", "fone_117", "xLgr_119", "nro_120", "xCpl_121",
           "xBairro_122", "cMun_123", "xMun_124", "cep_125", "uf_126", "cPais_127", "xPais_128"},
          QString(), false, true);
    col(QStringLiteral("V.REMETENTE_EMAIL"), "email_604");
    // The first true flag drops the name when the party has no document, which is how a CT-e
    // without this party leaves the name empty. The blank alias skips the trade name; the next
    // call follows the same pattern.
    parte(QStringLiteral("EXPEDIDOR"),
          {"cnpj_165", "cpf_166", "ie_167", "xNome_168", "", "fone_169", "xLgr_171", "nro_172", "xCpl_173",
           "xBairro_174", "cMun_175", "xMun_176", "CEP_177", "UF_178", "cpais_179", "xPais_180"},
          QString(), true, true);
    parte(QStringLiteral("RECEBEDOR"),
          {"cnpj_182", "cpf_183", "ie_184", "xNome_185", "", "fone_186", "xLgr_188", "nro_189", "xCpl_190",
           "xBairro_191", "cMun_192", "xMun_193", "CEP_194", "UF_195", "cpais_196", "xPais_197"},
          QString(), true, true);
    // The receiver is added in two calls because isuf_204 stands between its phone and its
    // address. The blanks leave out the half that the other call writes, so no alias appears
    // twice.
    parte(QStringLiteral("DESTINATARIO"),
          {"cnpj_199", "cpf_200", "ie_201", "xNome_202", "", "fone_203", "", "", "", "", "", "", "", "", "", ""},
          QString(), false, true);
    col(nulo, "isuf_204");
    parte(QStringLiteral("DESTINATARIO"),
          {"", "", "", "", "", "", "xLgr_206", "nro_207", "xCpl_208", "xBairro_209", "cMun_210", "xMun_211", "cep_212",
           "uf_213", "cPais_214", "xPais_215"},
          QString(), false, true);
    col(QStringLiteral("V.DESTINATARIO_EMAIL"), "email_608");
    // The delivery place is not kept apart from the receiver's address.
    for (const char* a : {"cnpj_217", "xNome_219", "xLgr_220", "nro_221", "xBairro_223", "cMun_224", "xMun_225",
                          "uf_226"})
        col(nulo, a);
    col(dinheiro(QStringLiteral("V.VALOR_PREST_SERVICO_TOTAL")), "vTPrest_228");
    // With no separate amount to receive, the full service value is used: a total of 500 and a
    // Null here give 500.00.
    col(dinheiro(QStringLiteral("NVL(V.VALOR_PREST_SERV_RECEBER, V.VALOR_PREST_SERVICO_TOTAL)")), "vRec_229");
    // These four expressions are shared by the CST groups below, so a change of format here
    // reaches all of them.
    const QString base = dinheiro(QStringLiteral("V.ICMS_BASE_CALCULO"));
    const QString aliquota = taxa(QStringLiteral("V.ICMS_ALIQUOTA"));
    const QString valor = dinheiro(QStringLiteral("V.ICMS_VALOR"));
    const QString reducao = taxa(QStringLiteral("V.ICMS_ALIQUOTA_REDUCAO"));
    // The lists do not overlap, so a row fills one group at most: CST 20 fills cst_613 to
    // vICMS_617 and leaves the columns of the other groups Null.
    const QString cst00 = cst(QStringLiteral("'00'")), cst20 = cst(QStringLiteral("'20'")),
                  cst40 = cst(QStringLiteral("'40', '41', '51'")), cst60 = cst(QStringLiteral("'60'"));
    col(quando(cst00, QStringLiteral("V.ICMS_CST")), "cst_609");
    col(quando(cst00, base), "vBC_610");
    col(quando(cst00, aliquota), "pICMS_611");
    col(quando(cst00, valor), "vICMS_612");
    col(quando(cst20, QStringLiteral("V.ICMS_CST")), "cst_613");
    col(quando(cst20, reducao), "pRedBC_614");
    col(quando(cst20, base), "vBC_615");
    col(quando(cst20, aliquota), "pICMS_616");
    col(quando(cst20, valor), "vICMS_617");
    col(nulo, "vICMSDeson_522");
    col(nulo, "cBenef_523");
    col(quando(cst40, QStringLiteral("V.ICMS_CST")), "cst_618");
    col(nulo, "vICMSDeson_524");
    col(nulo, "cBenef_525");
    col(quando(cst60, QStringLiteral("V.ICMS_CST")), "cst_619");
    // For CST 60 the same base, value and rate go out under the withheld names, and value comes
    // before rate, unlike in the other groups.
    col(quando(cst60, base), "vBCSTRet_620");
    col(quando(cst60, valor), "vICMSSTRet_621");
    col(quando(cst60, aliquota), "pICMSSTRet_622");
    col(nulo, "vICMSDeson_526");
    col(nulo, "cBenef_527");
    col(quando(cst90Dentro, QStringLiteral("V.ICMS_CST")), "cst_624");
    col(quando(cst90Dentro, reducao), "pRedBC_625");
    col(quando(cst90Dentro, base), "vBC_626");
    col(quando(cst90Dentro, aliquota), "pICMS_627");
    col(quando(cst90Dentro, valor), "vICMS_628");
    col(nulo, "vICMSDeson_528");
    col(nulo, "cBenef_529");
    col(quando(cst90Fora, QStringLiteral("V.ICMS_CST")), "cst_630");
    col(quando(cst90Fora, reducao), "pRedBCOutraUF_631");
    col(quando(cst90Fora, base), "vBCOutraUF_632");
    col(quando(cst90Fora, aliquota), "pICMSOutraUF_633");
    col(quando(cst90Fora, valor), "vICMSOutraUF_634");
    col(nulo, "vICMSDeson_530");
    col(nulo, "cBenef_531");
    col(QStringLiteral("CASE WHEN NVL(V.SIMPLES_NACIONAL, 0) = 1 THEN 1 END"), "indSN_635");
    col(QStringLiteral("V.INFORMACOES_FISCO"), "infAdFisco_267");
    // Types 0 and 3 carry cargo, billing and road data; other types leave these columns Null. The
    // cargo and driver queries below use the same pair of types, so a change to the pair has to be
    // made there too.
    col(quando(normalOuSubst, dinheiro(QStringLiteral("V.VALOR_TOTAL_CARGA"))), "vCarga_671");
    col(quando(normalOuSubst, QStringLiteral("V.PRODUTO_PREDOMINANTE")), "proPred_271");
    col(quando(normalOuSubst, QStringLiteral("V.VERSAO_MODAL")), "versaoModal_636");
    col(quando(normalOuSubst, QStringLiteral("V.NUMERO_DOCUMENTO")), "nfat_637");
    col(quando(normalOuSubst, dinheiro(QStringLiteral("V.VALOR_PREST_SERVICO_TOTAL"))), "vOrig_638");
    col(nulo, "vDesc_639");
    // Equal to vOrig_638, as no discount is written between them.
    col(quando(normalOuSubst, dinheiro(QStringLiteral("V.VALOR_PREST_SERVICO_TOTAL"))), "vLiq_640");
    col(quando(substituto, QStringLiteral("V.CTESUB_CHAVE_ACESSO")), "chcte_452");
    // Gives 1 when the payer's role or its entity differs from the replaced CT-e's. The defaults
    // are not symmetric: a missing old role is -1 against 0 for a missing current one, which
    // counts as a change, while two missing entities are both -1 and count as equal.
    col(so(!v2, quando(substituto + QStringLiteral(" AND (NVL(V.CTESUB_TOMADOR_PAPEL, -1) <> NVL(V.TOMADOR_PAPEL, 0) "
                                                    "OR NVL(V.CTESUB_TOMADOR_ID_ENTIDADE, -1) <> "
                                                    "NVL(V.TOMADOR_PAPEL_ID_ENTIDADE, -1))"),
                       QStringLiteral("1"))),
        "indAlteraToma_1412");
    // CTESUB_TIPO_TOMA_ICMS selects one of three references for a type 3 CT-e: 1 the NF-e key, 3
    // the CT-e key, which the 4.00 layout leaves out, and 2 the details of the document in the
    // columns from cnpj_456 to dEmi_462.
    col(quando(pagoNaSubst + u'1', QStringLiteral("V.CTESUB_REF_NFE")), "refNFe_454");
    col(so(!v4, quando(pagoNaSubst + u'3', QStringLiteral("V.CTESUB_REF_CTE"))), "refCTe_463");
    const QString papel = pagoNaSubst + u'2';
    col(quando(papel, QStringLiteral("KARVO.SO_NUMERO(V.CTESUB_DOC_CNPJ)")), "cnpj_456");
    col(quando(papel, QStringLiteral("V.CTESUB_DOC_MODELO")), "mod_457");
    col(quando(papel, QStringLiteral("V.CTESUB_DOC_SERIE")), "serie_458");
    col(quando(papel, QStringLiteral("V.CTESUB_DOC_NUMERO")), "nro_460");
    col(quando(papel, dinheiro(QStringLiteral("V.CTESUB_DOC_VALOR"))), "valor_461");
    col(quando(papel, data(QStringLiteral("V.CTESUB_DOC_DATA"))), "dEmi_462");
    // CTEANU_CHAVE_ACESSO feeds two fields: this one for type 3 in the older layout, and chCTe_509
    // for type 2 in the older and 3.00 layouts.
    col(so(v2, quando(substituto, QStringLiteral("V.CTEANU_CHAVE_ACESSO"))), "refCTeAnu_465");
    col(so(!v4, quando(QStringLiteral("V.TIPO_CTE = 2"), QStringLiteral("V.CTEANU_CHAVE_ACESSO"))), "chCTe_509");
    col(so(!v4, quando(QStringLiteral("V.TIPO_CTE = 2"), data(QStringLiteral("V.CTEANU_DATA_EMISSAO")))), "dEmi_510");
    col(quando(normalOuSubst, QStringLiteral("V.RNTRC")), "rntrc_305");
    col(so(v2, data(QStringLiteral("V.DATA_PREVISTA_ENTREGA"))), "dPrev_306");
    col(so(v2, QStringLiteral("NVL(V.LOTACAO, 0)")), "lota_307");
    col(so(v2, QStringLiteral("V.CIOT")), "CIOT_1001");
    col(nulo, "xNome_354");
    col(nulo, "cpf_355");
    // The older layout's place for the complemented key, with the same single MIN value that 3.00
    // writes in chCTE_1414.
    col(so(v2, quando(QStringLiteral("V.TIPO_CTE = 1"),
                      QStringLiteral("(SELECT MIN(CC.CHAVE_ACESSO_COMPLEMENTADO) FROM KARVO_FIS.CTE_COMPLEMENTO CC "
                                     "WHERE CC.ID_CTE = V.ID_CTE)"))),
        "chave_467");
    // The eight columns of this group share one condition, so they are written together, zeros
    // included, or not at all.
    col(quando(partilha, dinheiro(QStringLiteral("V.VALOR_PREST_SERVICO_TOTAL"))), "vBCUFFim_676");
    col(quando(partilha, taxa(QStringLiteral("V.ICMS_ALIQUOTA_INTERNA_UF_FIM"))), "pICMSUFFim_677");
    col(quando(partilha, taxa(QStringLiteral("V.ICMS_ALIQUOTA_UF_FIM"))), "pICMSInter_678");
    col(quando(partilha, taxa(QStringLiteral("V.ICMS_PERCENTUAL_PARTILHA"))), "pICMSInterPart_679");
    col(quando(partilha, dinheiro(QStringLiteral("V.ICMS_VALOR_UF_FIM"))), "vICMSUFFim_680");
    col(quando(partilha, dinheiro(QStringLiteral("V.ICMS_VALOR_UF_INICIO"))), "vICMSUFIni_681");
    col(quando(partilha, taxa(QStringLiteral("V.ICMS_ALIQUOTA_FCP_UF_FIM"))), "pFCPUFFim_682");
    col(quando(partilha, dinheiro(QStringLiteral("V.ICMS_VALOR_FCP_UF_FIM"))), "vFCPUFFim_683");
    col(QStringLiteral("KARVO.SO_NUMERO(P.CNPJ_RESP_TECNICO)"), "CNPJ_471");
    col(QStringLiteral("P.CONTATO_RESP_TECNICO"), "xContato_472");
    col(QStringLiteral("P.EMAIL_RESP_TECNICO"), "email_473");
    col(QStringLiteral("KARVO.SO_NUMERO(P.FONE_RESP_TECNICO)"), "fone_474");
    // The flag that codigoCSRT reads. When it is 1 that method has already raised if there is no
    // code, so the bound hash is not empty here.
    const QString comHash = QStringLiteral("NVL(P.ENVIA_HASH_RESP_TECNICO, 0) = 1");
    col(quando(comHash, QStringLiteral("P.ID_CSRT_RESP_TECNICO")), "idCSRT_475");
    // The bind occurs in all three branches of the UNION ALL; montarTX2CTe sets it by name, once,
    // before opening the query.
    col(quando(comHash, QStringLiteral(":hashCSRT")), "hashCSRT_476");
    col(QStringLiteral("V.ID_CTE"), "id_cte");

    QStringList colunas;
    for (const auto& [expr, alias] : c) colunas << expr + u' ' + alias;
    // The three filters exclude each other, so a CT-e matches a single branch. A Null version
    // becomes '2.00' and takes the older one; the NVL is needed because NOT IN on a Null would
    // match no row.
    const QString filtro = v2 ? QStringLiteral("NVL(V.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')")
                              : QStringLiteral("V.VERSAO_MODAL = '%1'").arg(versao);
    // The (+) joins keep the CT-e when its company has no parameter row; the defaults in the
    // columns above then apply. An inner join would return nothing, which montarTX2CTe would
    // report as a missing access key.
    return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(",\n       ")) +
           QStringLiteral("\n  FROM KARVO_FIS.V_CTE V, KARVO_NFE.PARAMETROS P, KARVO_VEN.PARAMETROS VP\n"
                          " WHERE V.ID_CTE = :id_cte\n"
                          "   AND P.CODIGO_EMPRESA(+) = V.CODIGO_EMPRESA\n"
                          "   AND VP.CODIGO_EMPRESA(+) = V.CODIGO_EMPRESA\n   AND ") +
           filtro;
}

// The transported documents of a CT-e that is neither a complement nor an
// annulment: an NF-e (model Null) gives its key and PIN, a paper note of
// model 1 or 4 its values and the pick-up place when it names one.
const char* const kInfNFe = R"(/*PRG# 9010*/
SELECT D.MODELO mod_605,
       CASE WHEN D.MODELO IS NOT NULL THEN D.SERIE END serie_132,
       CASE WHEN D.MODELO IS NOT NULL THEN D.NUMERO END nDoc_133,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') END dEmi_134,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_BASE_ICMS, 'FM9999999999990.00') END vBC_135,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_ICMS, 'FM9999999999990.00') END vICMS_136,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_BASE_ICMS_ST, 'FM9999999999990.00') END vBCST_137,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_ICMS_ST, 'FM9999999999990.00') END vST_138,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_PRODUTOS, 'FM9999999999990.00') END vProd_139,
       CASE WHEN D.MODELO IS NOT NULL THEN TO_CHAR(D.VALOR_TOTAL, 'FM9999999999990.00') END vNF_140,
       CASE WHEN D.MODELO IS NOT NULL THEN D.CFOP END nCFOP_141,
       CASE WHEN D.MODELO IS NOT NULL AND D.RETIRADA_CNPJ IS NOT NULL THEN KARVO.SO_NUMERO(D.RETIRADA_CNPJ) END cnpj_145,
       CASE WHEN D.MODELO IS NOT NULL THEN R.NOME END xNome_147,
       CASE WHEN D.MODELO IS NOT NULL THEN R.ENDERECO END xLgr_148,
       CASE WHEN D.MODELO IS NOT NULL THEN R.NUMERO END nro_149,
       CASE WHEN D.MODELO IS NOT NULL THEN R.BAIRRO END xBairro_151,
       CASE WHEN D.MODELO IS NOT NULL AND R.ID_ENTIDADE IS NOT NULL THEN
           (SELECT MIN(CI.CODIGO_MUNICIPIO_IBGE) FROM KARVO_FIN.CIDADE CI
             WHERE UPPER(CI.NOME) = UPPER(R.CIDADE) AND CI.UF = R.UF) END cMun_152,
       CASE WHEN D.MODELO IS NOT NULL THEN R.CIDADE END xMun_153,
       CASE WHEN D.MODELO IS NOT NULL THEN R.UF END uf_154,
       CASE WHEN D.MODELO IS NULL THEN D.NFE_CHAVE_ACESSO END chave_156,
       CASE WHEN D.MODELO IS NULL THEN D.PIN END pin_157,
       D.ID_CTE_DOCUMENTO id_cte_documento
  FROM KARVO_FIS.CTE_DOCUMENTO D, KARVO_FIS.CTE C, KARVO_VEN.ENTIDADE R
 WHERE D.ID_CTE = :id_cte
   AND C.ID_CTE = D.ID_CTE
   AND C.TIPO_CTE NOT IN (1, 2)
   AND (D.MODELO IS NULL OR D.MODELO IN ('01', '04'))
   AND R.ID_ENTIDADE(+) = (SELECT MIN(E.ID_ENTIDADE) FROM KARVO_VEN.ENTIDADE E
                            WHERE D.RETIRADA_CNPJ IS NOT NULL
                              AND KARVO.SO_NUMERO(E.CPF_CNPJ) = KARVO.SO_NUMERO(D.RETIRADA_CNPJ))
 ORDER BY D.ID_CTE_DOCUMENTO)";

// These models do not overlap with those of kInfNFe, so a document is written by one query at
// most, and a model in neither list gives no record. The default text 'Outros' is for model 99;
// the other models keep an empty description empty.
const char* const kInfOutros = R"(/*PRG# 9010*/
SELECT D.MODELO tpDoc_159,
       CASE WHEN D.MODELO = '99' THEN NVL(D.DESCRICAO_OUTROS, 'Outros') ELSE D.DESCRICAO_OUTROS END descOutros_160,
       D.NUMERO nDoc_161,
       TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_162,
       TO_CHAR(D.VALOR_TOTAL, 'FM9999999999990.00') vDocFisc_163,
       CAST(NULL AS VARCHAR2(10)) dPrev_801,
       D.ID_CTE_DOCUMENTO id_cte_documento
  FROM KARVO_FIS.CTE_DOCUMENTO D, KARVO_FIS.CTE C
 WHERE D.ID_CTE = :id_cte
   AND C.ID_CTE = D.ID_CTE
   AND D.MODELO IN ('00', '10', '99')
   AND C.TIPO_CTE <> 1
   AND C.TIPO_SERVICO NOT IN (3, 4)
 ORDER BY D.ID_CTE_DOCUMENTO)";

// Names are cut at 15 characters. Type 1 is left out because a complement's components hang from
// its complemented CT-es and come from kComplementoCompPrest.
const char* const kCompPrest = R"(/*PRG# 9010*/
SELECT SUBSTR(T.DESCRICAO, 1, 15) xNome_231,
       TO_CHAR(S.VALOR, 'FM9999999999990.00') vComp_232,
       S.ID_CTE_SERVICO id_cte_servico
  FROM KARVO_FIS.CTE_SERVICO_COMPONENTE S, KARVO_FIS.CTE_COMPONENTE_TRANSPORTE T, KARVO_FIS.CTE C
 WHERE S.ID_CTE = :id_cte
   AND T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE
   AND C.ID_CTE = S.ID_CTE
   AND C.TIPO_CTE <> 1
 ORDER BY S.ID_CTE_SERVICO)";

// The measure table is joined with (+), so cargo without a registered measure keeps its row and
// falls back to its own TIPO_MEDIDA. Quantities have four decimals: 12.5 gives 12.5000.
const char* const kCarga = R"(/*PRG# 9010*/
SELECT G.UNIDADE cUnid_274,
       NVL(M.DESCRICAO, G.TIPO_MEDIDA) tpMed_275,
       TO_CHAR(G.QUANTIDADE, 'FM99999999990.0000') qCarga_276,
       G.ID_CTE_CARGA id_cte_carga
  FROM KARVO_FIS.CTE_CARGA G, KARVO_FIS.CTE C, KARVO_FIS.V_CTE_TIPO_MEDIDA M
 WHERE G.ID_CTE = :id_cte
   AND C.ID_CTE = G.ID_CTE
   AND C.TIPO_CTE IN (0, 3)
   AND M.ID_CTE_TIPO_MEDIDA(+) = G.ID_CTE_TIPO_MEDIDA
 ORDER BY G.ID_CTE_CARGA)";

// A complement CT-e: one record per complemented CT-e; from modal version 4
// on one more with the complemented key alone (key 0: no components follow).
const char* const kComplemento = R"(/*PRG# 9010*/
SELECT X.chave_467, X.chCTE_1414, X.id_cte_complemento
  FROM (SELECT CC.CHAVE_ACESSO_COMPLEMENTADO chave_467,
               CAST(NULL AS VARCHAR2(44)) chCTE_1414,
               CC.ID_CTE_COMPLEMENTO id_cte_complemento,
               0 ordem
          FROM KARVO_FIS.CTE_COMPLEMENTO CC, KARVO_FIS.CTE C
         WHERE CC.ID_CTE = :id_cte
           AND C.ID_CTE = CC.ID_CTE
           AND C.TIPO_CTE = 1
        UNION ALL
        SELECT NULL, MIN(CC.CHAVE_ACESSO_COMPLEMENTADO), 0, 1
          FROM KARVO_FIS.CTE_COMPLEMENTO CC, KARVO_FIS.CTE C
         WHERE CC.ID_CTE = :id_cte
           AND C.ID_CTE = CC.ID_CTE
           AND C.TIPO_CTE = 1
           AND C.VERSAO_MODAL >= '4.00'
        HAVING COUNT(*) > 0) X
 ORDER BY X.ordem, X.id_cte_complemento)";

// Keyed by the complement's id and not by the CT-e's; registros tells the two apart by the name of
// this parameter.
const char* const kComplementoCompPrest = R"(/*PRG# 9010*/
SELECT SUBSTR(K.DESCRICAO, 1, 15) xNome_471,
       TO_CHAR(K.VALOR, 'FM9999999999990.00') vComp_472,
       K.ID_CTE_COMPLEMENTO_COMPONENTE id_cte_complemento_componente
  FROM KARVO_FIS.CTE_COMPLEMENTO_COMPONENTE K
 WHERE K.ID_CTE_COMPLEMENTO = :id_cte_complemento
 ORDER BY K.ID_CTE_COMPLEMENTO_COMPONENTE)";

// Returns rows for the older layout alone. The endorsement number is for type 0, so a type 3 CT-e
// gives the policy without it, and a cargo value of zero or Null is left empty and not written as
// 0.00.
const char* const kSeguro = R"(/*PRG# 9010*/
SELECT S.RESPONSAVEL_SEGURO respSeg_299,
       S.NOME_SEGURADORA xSeg_300,
       S.NUMERO_APOLICE nApol_301,
       CASE WHEN C.TIPO_CTE = 0 THEN S.NUMERO_AVERBACAO END nAver_302,
       CASE WHEN NVL(S.VALOR_CARGA, 0) <> 0 THEN TO_CHAR(S.VALOR_CARGA, 'FM9999999999990.00') END vCarga_675,
       S.ID_CTE_SEGURO id_cte_seguro
  FROM KARVO_FIS.CTE_SEGURO S, KARVO_FIS.CTE C
 WHERE S.ID_CTE = :id_cte
   AND C.ID_CTE = S.ID_CTE
   AND C.TIPO_CTE IN (0, 3)
   AND NVL(C.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')
 ORDER BY S.ID_CTE_SEGURO)";

// The previous documents of the trip order, or of the CT-e when it has none.
#define KARVO_CTE_DOC_ANTERIOR                                                                     \
    "  FROM KARVO_FIS.CTE_DOC_ANTERIOR A, KARVO_FIS.CTE C\n"                                       \
    " WHERE C.ID_CTE = :id_cte\n"                                                                  \
    "   AND ((C.ID_CTE_VIAGEM_PEDIDO IS NOT NULL AND A.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO)\n" \
    "     OR (C.ID_CTE_VIAGEM_PEDIDO IS NULL AND A.ID_CTE = C.ID_CTE))\n"

// The macro ends inside the WHERE clause, so the extra condition can follow it. The outer
// parentheses around its OR matter: without them this AND would bind to the second alternative
// alone. The order decides which issuer heads the section, since the first row is the one written.
const char* const kDocAnteriorEmissor =
    "/*PRG# 9010*/\n"
    "SELECT KARVO.SO_NUMERO(A.EMISSOR_CPF_CNPJ) CNPJ_284,\n"
    "       A.EMISSOR_INSCRICAO_ESTADUAL IE_286,\n"
    "       A.EMISSOR_UF UF_287,\n"
    "       A.EMISSOR_NOME xNome_288,\n"
    "       A.ID_CTE_DOC_ANTERIOR id_cte_doc_anterior\n" KARVO_CTE_DOC_ANTERIOR
    "   AND A.EMISSOR_CPF_CNPJ IS NOT NULL\n"
    " ORDER BY A.ID_CTE_DOC_ANTERIOR";

// Shares the row choice of kDocAnteriorEmissor but asks for a key and not for an issuer document,
// so the two queries can return different rows of the same table.
const char* const kDocAnterior =
    "/*PRG# 9010*/\n"
    "SELECT A.CHAVE_ACESSO chCTe_1410,\n"
    "       A.ID_CTE_DOC_ANTERIOR id_cte_doc_anterior\n" KARVO_CTE_DOC_ANTERIOR
    "   AND A.CHAVE_ACESSO IS NOT NULL\n"
    " ORDER BY A.ID_CTE_DOC_ANTERIOR";

#undef KARVO_CTE_DOC_ANTERIOR

// Service type 4 alone has these rows; for other types the section is empty even if documents are
// stored.
const char* const kMultimodal = R"(/*PRG# 9010*/
SELECT M.CHAVE_ACESSO ChCTeMultimodal_1415,
       M.ID_CTE_DOC_MULTIMODAL id_cte_doc_multimodal
  FROM KARVO_FIS.CTE_DOC_MULTIMODAL M, KARVO_FIS.CTE C
 WHERE M.ID_CTE = :id_cte
   AND C.ID_CTE = M.ID_CTE
   AND C.TIPO_SERVICO = 4
 ORDER BY M.ID_CTE_DOC_MULTIMODAL)";

// Padding to 14 restores leading zeros lost in storage: 13 digits gain one zero. A missing number
// stays Null. As with insurance, 3.00 and 4.00 return no rows.
const char* const kValePedagio = R"(/*PRG# 9010*/
SELECT LPAD(KARVO.SO_NUMERO(V.CNPJ_FORNECEDOR), 14, '0') CNPJForn_1002,
       V.NUMERO_COMPROVANTE nCompra_1003,
       LPAD(KARVO.SO_NUMERO(V.CNPJ_RESPONSAVEL), 14, '0') CNPJPg_1004,
       V.ID_CTE_VALE_PEDAGIO id_cte_vale_pedagio
  FROM KARVO_FIS.CTE_VALE_PEDAGIO V, KARVO_FIS.CTE C
 WHERE V.ID_CTE = :id_cte
   AND C.ID_CTE = V.ID_CTE
   AND C.TIPO_CTE IN (0, 3)
   AND NVL(C.VERSAO_MODAL, '2.00') NOT IN ('3.00', '4.00')
 ORDER BY V.ID_CTE_VALE_PEDAGIO)";

// The older layout writes the whole vehicle; 3.00 and 4.00 only an
// observation with its plate. Traction units (tpVeic 1) first.
const char* const kVeiculos = R"(/*PRG# 9010*/
SELECT CASE WHEN O.OBS = 0 THEN CAST(NULL AS VARCHAR2(10)) END cInt_332,
       CASE WHEN O.OBS = 0 THEN LPAD(KARVO.SO_NUMERO(E.RENAVAM), 9, '0') END renavam_333,
       CASE WHEN O.OBS = 0 THEN E.PLACA END placa_334,
       CASE WHEN O.OBS = 0 THEN E.TARA END tara_335,
       CASE WHEN O.OBS = 0 THEN TO_CHAR(E.CAPACIDADE_KG) END capKG_336,
       CASE WHEN O.OBS = 0 THEN NVL(E.CAPACIDADE_M3, 0) END capM3_337,
       CASE WHEN O.OBS = 0 THEN E.TIPO_PROPRIEDADE END tpProp_338,
       CASE WHEN O.OBS = 0 THEN O.TP_VEIC END tpVeic_339,
       CASE WHEN O.OBS = 0 THEN E.TIPO_RODADO END tpRod_340,
       CASE WHEN O.OBS = 0 THEN NVL(E.TIPO_CARROCERIA, '00') END tpCar_341,
       CASE WHEN O.OBS = 0 THEN E.UF END uf_342,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' AND LENGTH(KARVO.SO_NUMERO(E.PROPRIETARIO_CPF_CNPJ)) <= 11
            THEN KARVO.SO_NUMERO(E.PROPRIETARIO_CPF_CNPJ) END CPF_344,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' AND LENGTH(KARVO.SO_NUMERO(E.PROPRIETARIO_CPF_CNPJ)) > 11
            THEN KARVO.SO_NUMERO(E.PROPRIETARIO_CPF_CNPJ) END CNPJ_345,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN E.PROPRIETARIO_RNTRC END RNTRC_346,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN E.PROPRIETARIO_NOME END xNome_347,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN E.PROPRIETARIO_INSCRICAO_ESTADUAL END IE_348,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN E.PROPRIETARIO_UF END UF_349,
       CASE WHEN O.OBS = 0 AND E.TIPO_PROPRIEDADE = 'T' THEN E.PROPRIETARIO_TIPO END tpProp_350,
       CASE WHEN O.OBS = 1 THEN 'PLACA' END xCampo_89,
       CASE WHEN O.OBS = 1 THEN E.PLACA END xTexto_90,
       E.ID_CTE_VEICULO id_cte_veiculo
  FROM KARVO_FIS.CTE_VEICULO E,
       (SELECT C.ID_CTE, V.ID_CTE_VEICULO,
               CASE WHEN C.VERSAO_MODAL IN ('3.00', '4.00') THEN 1 ELSE 0 END OBS,
               CASE WHEN NVL(V.TIPO_RODADO, '00') = '00' THEN 1 ELSE 0 END TP_VEIC
          FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_VEICULO V
         WHERE V.ID_CTE = C.ID_CTE
           AND C.TIPO_CTE IN (0, 3)) O
 WHERE E.ID_CTE = :id_cte
   AND O.ID_CTE_VEICULO = E.ID_CTE_VEICULO
 ORDER BY O.TP_VEIC DESC, E.ID_CTE_VEICULO)";

// The OBS flag splits the columns by layout: the older one fills name and CPF, padded to 11
// digits, while 3.00 and 4.00 fill 'MOTORISTA' and the name in the observation pair.
// registroOuObservacao reads xCampo_89 to name the record, so that column must stay Null in the
// older layout.
const char* const kMotoristas = R"(/*PRG# 9010*/
SELECT CASE WHEN O.OBS = 0 THEN M.NOME END xNome_354,
       CASE WHEN O.OBS = 0 THEN LPAD(KARVO.SO_NUMERO(M.CPF), 11, '0') END CPF_355,
       CASE WHEN O.OBS = 1 THEN 'MOTORISTA' END xCampo_89,
       CASE WHEN O.OBS = 1 THEN M.NOME END xTexto_90,
       M.ID_CTE_MOTORISTA id_cte_motorista
  FROM KARVO_FIS.CTE_MOTORISTA M,
       (SELECT C.ID_CTE, CASE WHEN C.VERSAO_MODAL IN ('3.00', '4.00') THEN 1 ELSE 0 END OBS
          FROM KARVO_FIS.CTE C
         WHERE C.TIPO_CTE IN (0, 3)) O
 WHERE M.ID_CTE = :id_cte
   AND O.ID_CTE = M.ID_CTE
 ORDER BY M.ID_CTE_MOTORISTA)";

// The receivers: the party in the payer's role and the receiver, with their
// billing e-mails (one row a mail; a row with none names the party).
const char* const kEmail = R"(/*PRG# 9010*/
SELECT R.ENTIDADE entidade, R.ID_ENTIDADE id_entidade, E.NOME nome, M.EMAIL email, R.ORDEM ordem
  FROM (SELECT 'Tomador' ENTIDADE, V.TOMADOR_PAPEL_ID_ENTIDADE ID_ENTIDADE, 0 ORDEM
          FROM KARVO_FIS.V_CTE V WHERE V.ID_CTE = :id_cte
        UNION
        SELECT 'Destinatário', V.DESTINATARIO_ID_ENTIDADE, 1
          FROM KARVO_FIS.V_CTE V
         WHERE V.ID_CTE = :id_cte
           AND NVL(V.DESTINATARIO_ID_ENTIDADE, -1) <> NVL(V.TOMADOR_PAPEL_ID_ENTIDADE, -1)) R,
       KARVO_VEN.ENTIDADE E, KARVO_VEN.ENTIDADE_EMAIL M
 WHERE R.ID_ENTIDADE IS NOT NULL
   AND E.ID_ENTIDADE = R.ID_ENTIDADE
   AND M.ID_ENTIDADE(+) = R.ID_ENTIDADE
   AND M.TIPO_MAIL(+) = 'FA'
 ORDER BY R.ORDEM, M.EMAIL)";

// Without a parameter row the CT-e still comes back with the flag at 0, so no hash is asked for.
const char* const kParametros = R"(/*PRG# 9010*/
SELECT NVL(P.ENVIA_HASH_RESP_TECNICO, 0) envia_hash_resp_tecnico,
       P.CODIGO_CSRT_RESP_TECNICO codigo_csrt_resp_tecnico,
       C.CHAVE_ACESSO chave_acesso,
       C.ID_CTE id_cte
  FROM KARVO_FIS.CTE C, KARVO_NFE.PARAMETROS P
 WHERE C.ID_CTE = :id_cte
   AND P.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA)";

// The query is handed to dono as its parent, which deletes it; callers must not. It is left
// closed, with its parameters unset.
TQuery* consulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(sql);
    return q;
}

// Closes the query when the scope ends, also when a row handler throws, so the next run can set
// parameters on a closed query. It does not own the query.
struct Fecha {
    TQuery* q;
    ~Fecha() { q->Close(); }
};

}  // namespace

QString MontadorTX2CTe::sqlTagsCTe() {
    // One function produces all three branches, which keeps their columns equal in number and
    // order, as UNION ALL needs.
    return QStringLiteral("/*PRG# 9010*/\n") + ramoTagsCTe(QString()) + QStringLiteral("\nUNION ALL\n") +
           ramoTagsCTe(QStringLiteral("3.00")) + QStringLiteral("\nUNION ALL\n") + ramoTagsCTe(QStringLiteral("4.00"));
}

// Both callbacks may be empty: without log_ a missing e-mail goes unreported, and without
// decifrar_ an enabled hash raises in codigoCSRT. The query pointers are valid as long as dono_
// lives.
MontadorTX2CTe::MontadorTX2CTe(edoc::cte::LogCTe log, std::function<QString(const QString&)> decifrar)
    : log_(std::move(log)), decifrar_(std::move(decifrar)) {
    Q_TagsCTe = consulta(&dono_, "Q_TagsCTe", sqlTagsCTe());
    Q_TagsCTeInfNFe = consulta(&dono_, "Q_TagsCTeInfNFe", QString::fromUtf8(kInfNFe));
    Q_TagsCTeInfOutros = consulta(&dono_, "Q_TagsCTeInfOutros", QString::fromUtf8(kInfOutros));
    Q_TagsCTeCompPrest = consulta(&dono_, "Q_TagsCTeCompPrest", QString::fromUtf8(kCompPrest));
    Q_TagsCTeCarga = consulta(&dono_, "Q_TagsCTeCarga", QString::fromUtf8(kCarga));
    Q_TagsCTeComplemento = consulta(&dono_, "Q_TagsCTeComplemento", QString::fromUtf8(kComplemento));
    Q_TagsCTeComplementoCompPrest =
        consulta(&dono_, "Q_TagsCTeComplementoCompPrest", QString::fromUtf8(kComplementoCompPrest));
    Q_TagsCTeSeguro = consulta(&dono_, "Q_TagsCTeSeguro", QString::fromUtf8(kSeguro));
    Q_CTeDocAnteeriorEmissor = consulta(&dono_, "Q_CTeDocAnteeriorEmissor", QString::fromUtf8(kDocAnteriorEmissor));
    Q_CteDocAnterior = consulta(&dono_, "Q_CteDocAnterior", QString::fromUtf8(kDocAnterior));
    Q_TagsCTeDocMultimodal = consulta(&dono_, "Q_TagsCTeDocMultimodal", QString::fromUtf8(kMultimodal));
    Q_TagsCTeValePedagio = consulta(&dono_, "Q_TagsCTeValePedagio", QString::fromUtf8(kValePedagio));
    Q_TagsCTeVeiculos = consulta(&dono_, "Q_TagsCTeVeiculos", QString::fromUtf8(kVeiculos));
    Q_TagsCTeMotoristas = consulta(&dono_, "Q_TagsCTeMotoristas", QString::fromUtf8(kMotoristas));
    Q_EmailCTe = consulta(&dono_, "Q_EmailCTe", QString::fromUtf8(kEmail));
    Q_ParametrosCTe = consulta(&dono_, "Q_ParametrosCTe", QString::fromUtf8(kParametros));
}

MontadorTX2CTe::~MontadorTX2CTe() = default;

// Runs one query from start to end and hands over its rows. The handler may run other queries
// through here, as the complements do, but not q itself, which would be closed and repositioned
// under the loop.
void MontadorTX2CTe::registros(TQuery* q, double id, const std::function<void(TQuery&)>& porLinha) {
    q->Close();
    // The query's own parameter decides what id means: a complement id if it has
    // id_cte_complemento, a CT-e id otherwise. A query with both names would have id_cte left
    // unset.
    q->ParamByName(q->Params().FindParam(QStringLiteral("id_cte_complemento")) ? QStringLiteral("id_cte_complemento")
                                                                                 : QStringLiteral("id_cte"))
        ->setAsFloat(id);
    // Created before Open, so the query is closed even when opening fails.
    Fecha fecha{q};
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) porLinha(*q);
}

// For sections whose record name is the same in all rows: "seg" gives incluirseg, the fields and
// salvarseg for one policy, twice that for two, and nothing for none.
void MontadorTX2CTe::registro(TCTe& cte, TQuery* q, const char* nome) {
    registros(q, cte.id_cte, [&](TQuery& linha) {
        cte.CTe << QStringLiteral("incluir") + QLatin1String(nome);
        tx2::adicionarCamposTX2(cte.CTe, linha);
        cte.CTe << QStringLiteral("salvar") + QLatin1String(nome);
    });
}

// Returns an empty code when the hash is switched off and raises when it is on without a usable
// code. chave is filled just when a code is returned, so read it after checking the result.
QString MontadorTX2CTe::codigoCSRT(double id_cte, QString* chave) {
    QString codigo;
    registros(Q_ParametrosCTe, id_cte, [&](TQuery& p) {
        // Leaves the row handler, not the method; codigo stays empty and the caller goes on
        // without a hash.
        if (p.FieldByName(QStringLiteral("envia_hash_resp_tecnico"))->AsInteger() != 1) return;
        const QString guardado = p.FieldByName(QStringLiteral("codigo_csrt_resp_tecnico"))->AsString();
        // The decoder is not called for a blank stored code or when none was given; both cases,
        // and a blank decoded result, meet in the check below.
        codigo = guardado.trimmed().isEmpty() || !decifrar_ ? QString() : decifrar_(guardado);
        if (codigo.trimmed().isEmpty())
            throw ErroTX2CTe(QString::fromUtf8(
                "Atenção! O envio do Hash do Responsável Técnico (CSRT) está ativo nos Parâmetros da NFe, mas o "
                "código CSRT da empresa não está informado. Informe o código ou desative o envio do Hash."));
        if (chave) *chave = p.FieldByName(QStringLiteral("chave_acesso"))->AsString().trimmed();
    });
    return codigo;
}

void MontadorTX2CTe::montarTX2CTe(TCTe& cte) {
    // Clearing first lets the same TCTe be built again without doubling its records. If a later
    // step raises, the list holds the part written so far.
    cte.CTe.clear();
    // The technical responsible's hash: the company's CSRT code and the CT-e's key.
    QString chave;
    // Has to come before the main query, because the hash is one of that query's parameters.
    const QString codigo = codigoCSRT(cte.id_cte, &chave);
    const QString hash = codigo.isEmpty() ? QString() : tx2::hashCSRTBase64(codigo, chave);
    Q_TagsCTe->Close();
    Q_TagsCTe->ParamByName(QStringLiteral("id_cte"))->setAsFloat(cte.id_cte);
    Q_TagsCTe->ParamByName(QStringLiteral("hashCSRT"))->setAsString(hash);
    {
        // The main query stays open while the sections run on their own queries, and is closed on
        // leaving the block, by error or not.
        Fecha fecha{Q_TagsCTe};
        Q_TagsCTe->Open();
        // Skips the three letters of 'CTe' and takes the 44 digits after them. A query with no
        // row, such as for an unknown id, ends in the same error as a CT-e without a key.
        cte.chave_acesso = Q_TagsCTe->IsEmpty() ? QString()
                                                : Q_TagsCTe->FieldByName(QStringLiteral("id_3"))->AsString().mid(3, 44);
        if (cte.chave_acesso.trimmed().isEmpty())
            throw ErroTX2CTe(QString::fromUtf8("Atenção! A Chave de acesso não foi gerada corretamente!"));
        cte.CTe << QStringLiteral("incluirCTe");
        tx2::adicionarCamposTX2(cte.CTe, *Q_TagsCTe);
        cte.CTe << QStringLiteral("salvarCTe");
        // The calls write straight to the list, so moving one moves its section in the text. The
        // recipients' line comes last.
        adicionarDocumentosTX2CTe(cte);
        adicionarComponentesTX2CTe(cte);
        adicionarCargaTX2CTe(cte);
        adicionarComplementosTX2CTe(cte);
        adicionarSeguroTX2CTe(cte);
        adicionarDocumentosAnterioresTX2CTe(cte);
        adicionarMultimodalTX2CTe(cte);
        adicionarValePedagioTX2CTe(cte);
        adicionarVeiculosTX2CTe(cte);
        adicionarMotoristasTX2CTe(cte);
        adicionarEmailTX2CTe(cte);
    }
    // Reached when the sections have all succeeded, so a partly built record is never stored.
    edoc::cte::gravarTX2CTe(cte);
}

void MontadorTX2CTe::adicionarDocumentosTX2CTe(TCTe& cte) {
    // Uses registros directly because the record name changes by row: a Null model gives InfNFe,
    // model '01' or '04' gives InfNF. The opening and closing lines must use the same name.
    registros(Q_TagsCTeInfNFe, cte.id_cte, [&](TQuery& q) {
        const QString nome = q.FieldByName(QStringLiteral("mod_605"))->IsNull() ? QStringLiteral("InfNFe")
                                                                                : QStringLiteral("InfNF");
        cte.CTe << QStringLiteral("incluir") + nome;
        tx2::adicionarCamposTX2(cte.CTe, q);
        cte.CTe << QStringLiteral("salvar") + nome;
    });
    registro(cte, Q_TagsCTeInfOutros, "InfOutros");
}

void MontadorTX2CTe::adicionarComponentesTX2CTe(TCTe& cte) { registro(cte, Q_TagsCTeCompPrest, "Comp"); }

void MontadorTX2CTe::adicionarCargaTX2CTe(TCTe& cte) { registro(cte, Q_TagsCTeCarga, "infQ"); }

void MontadorTX2CTe::adicionarComplementosTX2CTe(TCTe& cte) {
    registros(Q_TagsCTeComplemento, cte.id_cte, [&](TQuery& q) {
        cte.CTe << QStringLiteral("incluirinfCTeComp");
        tx2::adicionarCamposTX2(cte.CTe, q);
        cte.CTe << QStringLiteral("salvarinfCTeComp");
        const double complemento = q.FieldByName(QStringLiteral("id_cte_complemento"))->AsFloat();
        // The extra 4.00 row carries id 0 and has no components, so it is skipped here. For the
        // others the components are appended after the salvarinfCTeComp line, before the next
        // complement starts.
        if (complemento > 0) adicionarComponentesComplementoTX2CTe(cte, complemento);
    });
}

void MontadorTX2CTe::adicionarComponentesComplementoTX2CTe(TCTe& cte, double id_cte_complemento) {
    // Runs while Q_TagsCTeComplemento is still in its loop, which works because this is a separate
    // query.
    registros(Q_TagsCTeComplementoCompPrest, id_cte_complemento, [&](TQuery& q) {
        cte.CTe << QStringLiteral("incluircompComp");
        tx2::adicionarCamposTX2(cte.CTe, q);
        cte.CTe << QStringLiteral("salvarcompComp");
    });
}

void MontadorTX2CTe::adicionarSeguroTX2CTe(TCTe& cte) { registro(cte, Q_TagsCTeSeguro, "seg"); }

void MontadorTX2CTe::adicionarDocumentosAnterioresTX2CTe(TCTe& cte) {
    // Tells whether the issuer record was opened, and so whether there is anything to fill and
    // close.
    bool aberto = false;
    registros(Q_CTeDocAnteeriorEmissor, cte.id_cte, [&](TQuery& q) {
        // The first issuer opens the record and later rows are passed over, so the section has a
        // single emiDocAnt.
        if (aberto) return;
        aberto = true;
        cte.CTe << QStringLiteral("incluiremiDocAnt");
        tx2::adicionarCamposTX2(cte.CTe, q);
    });
    // Without an issuer the keys are not written either, as they would have no record to stand in.
    if (!aberto) return;
    registro(cte, Q_CteDocAnterior, "idDocAntEle");
    // Closed after the keys and not inside the loop, so that the idDocAntEle records lie within
    // the issuer's record.
    cte.CTe << QStringLiteral("salvaremiDocAnt");
}

void MontadorTX2CTe::adicionarMultimodalTX2CTe(TCTe& cte) {
    registro(cte, Q_TagsCTeDocMultimodal, "infCTeMultimodal");
}

void MontadorTX2CTe::adicionarValePedagioTX2CTe(TCTe& cte) { registro(cte, Q_TagsCTeValePedagio, "valePed"); }

namespace {

// A row that carries an observation field is an ObsCont record.
void registroOuObservacao(TCTe& cte, TQuery& q, const QString& nome) {
    // The data decides, not a version test: with the older layout xCampo_89 is Null and the
    // vehicle is written as veic; with 3.00 or 4.00 it holds 'PLACA' and the row becomes ObsCont.
    // Drivers work alike with moto.
    const QString r = q.FieldByName(QStringLiteral("xCampo_89"))->IsNull() ? nome : QStringLiteral("ObsCont");
    cte.CTe << QStringLiteral("incluir") + r;
    tx2::adicionarCamposTX2(cte.CTe, q);
    cte.CTe << QStringLiteral("salvar") + r;
}

}  // namespace

void MontadorTX2CTe::adicionarVeiculosTX2CTe(TCTe& cte) {
    // Rows arrive with the traction units first, because the query sorts by TP_VEIC descending;
    // the loop keeps that order.
    registros(Q_TagsCTeVeiculos, cte.id_cte, [&](TQuery& q) { registroOuObservacao(cte, q, QStringLiteral("veic")); });
}

void MontadorTX2CTe::adicionarMotoristasTX2CTe(TCTe& cte) {
    registros(Q_TagsCTeMotoristas, cte.id_cte, [&](TQuery& q) { registroOuObservacao(cte, q, QStringLiteral("moto")); });
}

// Gathers the billing addresses of payer and receiver. A party without one does not stop the
// record: it is reported in the log and the text is still finished.
void MontadorTX2CTe::adicionarEmailTX2CTe(TCTe& cte) {
    QStringList emails;
    registros(Q_EmailCTe, cte.id_cte, [&](TQuery& q) {
        const QString email = q.FieldByName(QStringLiteral("email"))->AsString().trimmed();
        // A blank address is treated like a missing one, so it falls through to the notice.
        if (!email.isEmpty()) {
            emails << email;
            return;
        }
        if (!log_) return;
        const QString entidade = q.FieldByName(QStringLiteral("entidade"))->AsString();
        log_(QString::fromUtf8("Email não enviado ao ") + entidade, edoc::cte::CorLog::Vermelho);
        log_(QString::fromUtf8("Informe o email do tipo Faturamento no cadastro de Entidade - Aba \"Email\""),
             edoc::cte::CorLog::Vermelho);
        log_(entidade + QStringLiteral(": ") + q.FieldByName(QStringLiteral("id_entidade"))->AsString() +
                 QStringLiteral(" - ") + q.FieldByName(QStringLiteral("nome"))->AsString(),
             edoc::cte::CorLog::Vermelho);
    });
    // Written even when no address was found, then with nothing after the equals sign; two
    // addresses give a,b in the query's order, payer first.
    cte.CTe << QStringLiteral("emaildestinatario=") + emails.join(u',');
}

// Takes a new lot number on every call, 4.00 included, and returns it. For 4.00 the list is left
// untouched; for other versions a four-line envelope is appended.
double MontadorTX2CTe::adicionarLoteCTe(QStringList& lista, const QString& versaoCteModal) {
    const double numero = ProximaSequencia(QStringLiteral("karvo_fis.sq_cte_numero_lote"));
    if (versaoCteModal.trimmed() != u"4.00") {
        // The cast to an integer is needed because QString::number would write a large double with
        // an exponent: 1234567.0 would become 1.23457e+06 and not 1234567.
        lista << QStringLiteral("incluirenviCTe") << QStringLiteral("idLote=") + QString::number(qint64(numero))
              << QStringLiteral("versao=") + versaoCteModal << QStringLiteral("salvarenviCTe");
    }
    return numero;
}

}  // namespace edoc::manager
