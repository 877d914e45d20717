/*
 * Builds the TX2 text of an MDF-e from the database, section by section, and hands the result on
 * to be stored. The constructor only prepares the queries; montarTX2MDFe first reads the key,
 * company and environment, works out the hash and which technical notes apply, and then runs the
 * queries in the order in which their lines must appear. The lines gather in a working copy of the
 * record, which replaces the caller's once every section is complete. The queries are shared by
 * successive calls and are closed after each use.
 */
#include "edoc/mdfe/records/registro_mdfe.h"

#include "edoc/mdfe/records/situacoes_mdfe.h"
#include "edoc/nfe/tx2/partes_nfe.h"
#include "edoc/shared/tx2.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

namespace edoc::mdfe {

namespace {

// The query is owned by `dono` through the QObject parent and isn't opened here; its parameters
// are filled in later.
TQuery* consulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(QStringLiteral("/*9038*/\n") + sql);
    return q;
}

// Closes the query on leaving the scope, so a section that throws doesn't leave it open for the
// next call.
struct Fecha {
    TQuery* q;
    ~Fecha() { q->Close(); }
};

// Reopens a query with new parameter values. A name that the SQL doesn't contain is passed over in
// silence, so a misspelt one leaves its parameter unset instead of failing here.
void abre(TQuery* q, const std::vector<std::pair<const char*, QVariant>>& params) {
    q->Close();
    for (const auto& [nome, valor] : params)
        if (TParam* p = q->Params().FindParam(QLatin1String(nome))) {
            // Text is bound as text; everything else, the integer flags and codes included, is
            // bound as a number.
            if (valor.typeId() == QMetaType::QString)
                p->setAsString(valor.toString());
            else
                p->setAsFloat(valor.toDouble());
        }
    q->Open();
}

// The header, one row per manifest. Counts of zero become null, and 0.0001 is added to the weight,
// so 1500 goes out as 1500.0001 and a weight of zero as 0.0001. The issue date gets a T between
// day and time and the offset of the database session, as in 2024-05-10T08:30:00-03:00. The join
// to PARAMETROS is an inner one: a company without parameters yields no row, and montarTX2MDFe
// then raises its error about the key.
const char* const kTags = R"(SELECT '3.00' versao_2,
       'MDFe' || V.CHAVE_ACESSO id_3,
       LPAD(V.EMITENTE_UF_CODIGO_IBGE, 2, '0') cUF_5,
       V.TIPO_AMBIENTE tpAmb_6,
       V.TIPO_EMITENTE tpEmit_7,
       DECODE(V.TIPO_TRANSPORTADOR, 'ETC', 1, 'TAC', 2, 'CTC', 3, NULL) tpTransp_20,
       LPAD(V.MODELO_CODIGO_DOCUMENTO, 2, '0') mod_8,
       V.SERIE serie_9,
       V.NUMERO_MDFE nMDF_10,
       LPAD(V.ID_MDFE, 8, '0') cMDF_11,
       V.CHAVE_ACESSO_DIGITO cDV_12,
       V.MODALIDADE_TRANSPORTE modal_13,
       REPLACE(TO_CHAR(V.DATA_EMISSAO, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T') || SESSIONTIMEZONE dhEmi_14,
       V.FORMA_EMISSAO tpEmis_15,
       V.PROCESSO_EMISSAO procEmi_16,
       V.PROCESSO_EMISSAO_VERSAO verProc_17,
       V.UF_CARREGAMENTO_INICIAL UFIni_18,
       V.UF_DESCARREGAMENTO_FINAL UFFim_19,
       V.EMITENTE_CNPJ CNPJ_26,
       V.EMITENTE_INSCRICAO_ESTADUAL IE_27,
       V.EMITENTE_RAZAO_SOCIAL xNome_28,
       V.EMITENTE_NOME_FANTASIA xFant_29,
       V.EMITENTE_ENDERECO xLgr_31,
       V.EMITENTE_ENDERECO_NUMERO nro_32,
       V.EMITENTE_COMPLEMENTO xCpl_33,
       V.EMITENTE_BAIRRO xBairro_34,
       LPAD(V.EMITENTE_MUNICIPIO_CODIGO, 7, '0') cMun_35,
       V.EMITENTE_MUNICIPIO_NOME xMun_36,
       KARVO.SO_NUMERO(V.EMITENTE_CEP) CEP_37,
       V.EMITENTE_UF UF_38,
       V.EMITENTE_FONE fone_39,
       V.EMITENTE_EMAIL email_40,
       V.PROCESSO_EMISSAO_VERSAO versaoModal_42,
       REPLACE(TO_CHAR(DECODE(V.TOTAL_QUANTIDADE_CTE, 0, NULL, V.TOTAL_QUANTIDADE_CTE)), ',', '.') qCTe_69,
       REPLACE(TO_CHAR(DECODE(V.TOTAL_QUANTIDADE_CT, 0, NULL, V.TOTAL_QUANTIDADE_CT)), ',', '.') qCT_70,
       REPLACE(TO_CHAR(DECODE(V.TOTAL_QUANTIDADE_NFE, 0, NULL, V.TOTAL_QUANTIDADE_NFE)), ',', '.') qNFe_71,
       REPLACE(TO_CHAR(DECODE(V.TOTAL_QUANTIDADE_NF, 0, NULL, V.TOTAL_QUANTIDADE_NF)), ',', '.') qNF_72,
       TRIM(TO_CHAR(V.TOTAL_VALOR_MERCADORIA_TRANSP, 'FM9999999999990.00')) vCarga_73,
       V.TOTAL_UNIDADE_MEDIDA_CARGA cUnid_74,
       TRIM(TO_CHAR(V.TOTAL_PESO_BRUTO_CARGA + 0.0001, 'FM99999999990.0000')) qCarga_75,
       V.INFORMACAO_FISCO infAdFisco_79,
       V.INFORMACAO_COMPLEMENTAR infCpl_80,
       LPAD(V.TIPO_CARGA, 2, '0') tpCarga_200,
       V.PRODUTO_PREDOMINANTE xProd_201,
       V.CEAN cEAN_202,
       KARVO.SO_NUMERO(C.CODIGO_CLASSIFICACAO) NCM_203,
       KARVO.SO_NUMERO(V.CEP_INICIAL) CEP_204,
       KARVO.SO_NUMERO(V.CEP_FINAL) CEP_207,
       PNFE.CNPJ_RESP_TECNICO CNPJ_179,
       PNFE.CONTATO_RESP_TECNICO XCONTATO_180,
       PNFE.EMAIL_RESP_TECNICO EMAIL_181,
       PNFE.FONE_RESP_TECNICO FONE_182,
       CASE WHEN NVL(PNFE.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN PNFE.ID_CSRT_RESP_TECNICO END idCSRT_183,
       CASE WHEN NVL(PNFE.ENVIA_HASH_RESP_TECNICO, 0) = 1 THEN :hashCSRT END hashCSRT_184,
       V.ID_MDFE ID_MDFE
  FROM KARVO_FIS.V_MDFE V
  LEFT JOIN KARVO_FIS.CLASSIFICACAO_FISCAL C ON C.ID_CLASSIFICACAO_FISCAL = V.ID_CLASSIFICACAO_FISCAL
  JOIN KARVO_NFE.PARAMETROS PNFE ON PNFE.CODIGO_EMPRESA = V.CODIGO_EMPRESA
 WHERE V.ID_MDFE = :ID_MDFE)";

// Grouping makes one row of several loading places in the same town. The code is padded to seven
// digits both here and in the GROUP BY, which must match the selected expression.
const char* const kMunicipioCarregamento = R"(SELECT LPAD(L.MUNICIPIO_CODIGO, 7, '0') cMunCarrega_21,
       SUBSTR(L.MUNICIPIO_NOME, 1, 60) xMunCarrega_22,
       0 chave
  FROM KARVO_FIS.MDFE_LOCAL_CARREGAMENTO L
 WHERE L.ID_MDFE = :ID_MDFE
 GROUP BY LPAD(L.MUNICIPIO_CODIGO, 7, '0'), SUBSTR(L.MUNICIPIO_NOME, 1, 60)
 ORDER BY 1)";

// The states come in the order of their ids, not by name, so the route keeps the sequence of those
// ids.
const char* const kPercurso = R"(SELECT P.UF UFPer_24, P.ID_MDFE_UF_PERCURSO chave
  FROM KARVO_FIS.MDFE_UF_PERCURSO P
 WHERE P.ID_MDFE = :ID_MDFE
 ORDER BY P.ID_MDFE_UF_PERCURSO)";

// One row for each town in which documents are unloaded, by its IBGE code. MAX picks a single name
// when several records of CIDADE share a code; the document queries filter by the same code, so
// those documents meet in one section.
const char* const kMunicipioDescarga = R"(SELECT C.CODIGO_MUNICIPIO_IBGE cMunDescarga_46, MAX(C.NOME) xMunDescarga_47,
       C.CODIGO_MUNICIPIO_IBGE chave
  FROM KARVO_FIS.MDFE_DOCUMENTO D, KARVO_FIN.CIDADE C
 WHERE C.CODIGO_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID
   AND D.ID_MDFE = :ID_MDFE
 GROUP BY C.CODIGO_MUNICIPIO_IBGE
 ORDER BY C.CODIGO_MUNICIPIO_IBGE)";

// The documents of one kind unloaded in the city :CODIGO_MUNICIPIO_IBGE.
QString documentos(const char* campos, const char* juncao, int modelo) {
    // The two fragments are put in by a single arg call, so nothing inside one is taken for a
    // place marker of the other. The kind then fills %3, the marker left over; for that the
    // fragments must not contain a percent sign followed by a digit.
    return QStringLiteral(R"(SELECT %1,
       D.ID_MDFE_DOCUMENTO chave
  FROM KARVO_FIS.MDFE_DOCUMENTO D
  JOIN KARVO_FIN.CIDADE CID ON CID.CODIGO_CIDADE = D.MUNICIPIO_DESCARREGAMENTO_ID%2
 WHERE D.ID_MDFE = :ID_MDFE
   AND D.MODELO_TIPO = %3
   AND CID.CODIGO_MUNICIPIO_IBGE = :CODIGO_MUNICIPIO_IBGE
 ORDER BY D.ID_MDFE_DOCUMENTO)")
        .arg(QString::fromUtf8(campos), QString::fromUtf8(juncao))
        .arg(modelo);
}

const char* const kLacre = R"(SELECT L.LACRE nLacre_77, L.ID_MDFE_LACRE chave
  FROM KARVO_FIS.MDFE_LACRE L
 WHERE L.ID_MDFE = :ID_MDFE
 ORDER BY L.ID_MDFE_LACRE)";

// The road section with the towing vehicle. The owner's columns are filled only when the vehicle
// is marked as belonging to someone else, and then the type, F or J, decides whether the number
// goes out as CPF or as CNPJ. The vehicle combination is taken from the toll vouchers, MAX
// reducing them to one value, and is null while :NT_2021_001 is 0.
const char* const kModalRodoviario = R"(SELECT LPAD(V.RNTRC, 8, '0') RNTRC_rodo_2,
       V.VEICULO1_CODIGO cInt_rodo_5,
       V.VEICULO1_PLACA placa_rodo_6,
       V.VEICULO1_TARA tara_rodo_7,
       V.VEICULO1_CAPACIDADEKG capKG_rodo_8,
       V.VEICULO1_CAPACIDADEM3 capM3_rodo_9,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO1_PROPRIETARIO_TIPO = 'F'
            THEN V.VEICULO1_PROPRIETARIO_CPF_CNPJ END CPF_rodo_28,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 AND V.VEICULO1_PROPRIETARIO_TIPO = 'J'
            THEN V.VEICULO1_PROPRIETARIO_CPF_CNPJ END CNPJ_rodo_29,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN LPAD(V.VEICULO1_PROPRIETARIO_RNTC, 8, '0') END RNTRC_rodo_11,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_NOME END xNome_rodo_30,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_IE END IE_rodo_31,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN V.VEICULO1_PROPRIETARIO_UF END UF_rodo_32,
       CASE WHEN NVL(V.VEICULO1_OUTRO_PROPRIETARIO, 0) <> 0 THEN '2' END tpProp_33,
       LPAD(V.VEICULO1_TIPO_RODADO, 2, '0') tpRod_rodo_34,
       LPAD(V.VEICULO1_TIPO_CARROCERIA, 2, '0') tpCar_rodo_35,
       V.VEICULO1_UF UF_rodo_36,
       CASE WHEN NVL(:NT_2021_001, 0) <> 0
            THEN (SELECT LPAD(MAX(P.COMBINACAO_VEICULAR), 2, '0') FROM KARVO_FIS.MDFE_VALE_PEDAGIO P
                   WHERE P.ID_MDFE = V.ID_MDFE) END CATEGCOMBVEIC_RODO_213,
       V.ID_MDFE chave
  FROM KARVO_FIS.V_MDFE V
 WHERE V.ID_MDFE = :ID_MDFE)";

const char* const kCondutor = R"(SELECT M.NOME xNome_rodo_13, M.CPF CPF_rodo_14, M.ID_MDFE_MOTORISTA chave
  FROM KARVO_FIS.MDFE_MOTORISTA M
 WHERE M.ID_MDFE = :ID_MDFE
 ORDER BY M.ID_MDFE_MOTORISTA)";

// The voucher's type goes along only when :NT_2021_001 is set; otherwise the column is null.
const char* const kValePedagio = R"(SELECT P.VALE_PEDAGIO_FORNECEDOR_CNPJ CNPJForn_rodo_25,
       P.VALE_PEDAGIO_RESPONSAVEL_CNPJ CNPJPg_rodo_26,
       P.VALE_PEDAGIO_NUM_COMPROVANTE nCompra_rodo_27,
       TRIM(TO_CHAR(P.VALOR, 'FM9999999999990.00')) vValePed_rodo_71,
       CASE WHEN NVL(:NT_2021_001, 0) <> 0 THEN P.TIPO END tpValePed_rodo_212,
       P.ID_MDFE_VALE_PEDAGIO chave
  FROM KARVO_FIS.MDFE_VALE_PEDAGIO P
 WHERE P.ID_MDFE = :ID_MDFE
 ORDER BY P.ID_MDFE_VALE_PEDAGIO)";

// With the 2021.001 note in force and a PIX key present, the key goes out and the bank, branch and
// CNPJIPEF columns are null. Without the note the bank data goes out even if a key is stored, and
// the key stays null. The type of the party, F, J or E, selects which of the three identity
// columns is filled. The advance is sent only for payment type 1 under the 2021.002 note. A
// payment without a party is kept by the outer join, with those columns empty.
const char* const kInfPag = R"(SELECT E.NOME xnome_185,
       CASE WHEN E.TIPO_ENTIDADE = 'F' THEN E.CPF_CNPJ END CPF_186,
       CASE WHEN E.TIPO_ENTIDADE = 'J' THEN KARVO.SO_NUMERO(E.CPF_CNPJ) END CNPJ_187,
       CASE WHEN E.TIPO_ENTIDADE = 'E' THEN E.CPF_CNPJ END idEstrangeiro_188,
       TRIM(TO_CHAR(NVL(F.VALOR_CONTRATO, 0), 'FM9999999999990.00')) vContrato_189,
       CASE WHEN NVL(:NT_2021_001, 0) = 1 AND F.TRANSPORTE_ALTO_DESEMPENHO = 1 THEN F.TRANSPORTE_ALTO_DESEMPENHO END
           indAltoDesemp_214,
       F.TIPO_PAGAMENTO indPag_190,
       CASE WHEN NVL(:NT_2021_001, 0) = 1 THEN F.CHAVE_PIX END PIX_215,
       CASE WHEN NOT (NVL(:NT_2021_001, 0) = 1 AND F.CHAVE_PIX IS NOT NULL) THEN LPAD(F.CODIGO_BANCO, 3, '0') END
           codBanco_191,
       CASE WHEN NOT (NVL(:NT_2021_001, 0) = 1 AND F.CHAVE_PIX IS NOT NULL) THEN F.AGENCIA || F.DIGITO_AGENCIA END
           codAgencia_192,
       CASE WHEN NOT (NVL(:NT_2021_001, 0) = 1 AND F.CHAVE_PIX IS NOT NULL) THEN F.CNPJ_EPEF END CNPJIPEF_193,
       CASE WHEN NVL(:NT_2021_002, 0) = 1 AND F.TIPO_PAGAMENTO = 1
            THEN TRIM(TO_CHAR(NVL(F.VALOR_ADIANTAMENTO, 0), 'FM9999999999990.00')) END vAdiant_216,
       CASE WHEN NVL(:NT_2022_001, 0) = 1 AND F.PERMITE_ANTECIPAR_ADIANTAMENTO > 0
            THEN F.PERMITE_ANTECIPAR_ADIANTAMENTO END indAntecipaAdiant_217,
       CASE WHEN NVL(:NT_2022_001, 0) = 1 THEN NVL(F.ANTECIPACAO_PARCELA, 0) END tpAntecip_218,
       F.ID_MDFE_PAGAMENTO_FRETE chave
  FROM KARVO_FIS.MDFE_PAGAMENTO_FRETE F
  LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_RESPONSAVEL_PAGAMENTO
 WHERE F.ID_MDFE = :ID_MDFE
 ORDER BY F.ID_MDFE_PAGAMENTO_FRETE)";

// The description is taken from the component type and cut to 60 characters. Both joins are inner
// ones, so a component appears only if its payment and its type exist.
const char* const kComp = R"(SELECT LPAD(C.TIPO_COMPONENTE, 2, '0') tpComp_194,
       TRIM(TO_CHAR(C.VALOR_COMPONENTE, 'FM9999999999990.00')) vComp_195,
       SUBSTR(T.DESCRICAO, 1, 60) xComp_196,
       C.ID_MDFE_COMPONENTES_PAG_FRETE chave
  FROM KARVO_FIS.MDFE_COMPONENTES_PAG_FRETE C
  JOIN KARVO_FIS.MDFE_PAGAMENTO_FRETE F ON F.ID_MDFE_PAGAMENTO_FRETE = C.ID_MDFE_PAGAMENTO_FRETE
  JOIN KARVO_FIS.V_TIPO_COMPONENTE_FRETE T ON T.CODIGO = C.TIPO_COMPONENTE
 WHERE F.ID_MDFE = :ID_MDFE
 ORDER BY C.ID_MDFE_COMPONENTES_PAG_FRETE)";

// The instalments numbered by due date.
const char* const kInfPrazo = R"(SELECT LPAD((SELECT COUNT(*) FROM KARVO_FIS.MDFE_PAGAMENTO_PRAZO P2
                JOIN KARVO_FIS.MDFE_PAGAMENTO_FRETE F2 ON F2.ID_MDFE_PAGAMENTO_FRETE = P2.ID_MDFE_PAGAMENTO_FRETE
               WHERE F2.ID_MDFE = F.ID_MDFE AND F2.TIPO_PAGAMENTO = 1
                 AND (P2.DATA_VENCIMENTO < P.DATA_VENCIMENTO
                      OR (P2.DATA_VENCIMENTO = P.DATA_VENCIMENTO
                          AND P2.ID_MDFE_PAGAMENTO_PRAZO <= P.ID_MDFE_PAGAMENTO_PRAZO))), 3, '0') nParcela_197,
       TO_CHAR(P.DATA_VENCIMENTO, 'YYYY-MM-DD') dVenc_198,
       TRIM(TO_CHAR(P.VALOR_CONTRATO, 'FM9999999999990.00')) vParcela_199,
       P.ID_MDFE_PAGAMENTO_PRAZO chave
  FROM KARVO_FIS.MDFE_PAGAMENTO_PRAZO P
  JOIN KARVO_FIS.MDFE_PAGAMENTO_FRETE F ON F.ID_MDFE_PAGAMENTO_FRETE = P.ID_MDFE_PAGAMENTO_FRETE
 WHERE F.ID_MDFE = :ID_MDFE
   AND F.TIPO_PAGAMENTO = 1
 ORDER BY P.DATA_VENCIMENTO, P.ID_MDFE_PAGAMENTO_PRAZO)";

// Vehicles 2 to 4, each when it has a code, in that order.
QString reboques() {
    // Builds one SELECT per trailer position, because the view keeps the vehicles side by side in
    // columns while the TX2 needs one row for each.
    QStringList ramos;
    for (int n = 2; n <= 4; ++n) {
        // The column prefix of this position; for n = 2 it is V.VEICULO2_, which gives
        // V.VEICULO2_PLACA and so on.
        const QString v = QStringLiteral("V.VEICULO%1_").arg(n);
        const QString outro = QStringLiteral("NVL(%1OUTRO_PROPRIETARIO, 0) <> 0").arg(v);
        // Wraps a value so that it is null unless the trailer is marked as having another owner,
        // the same rule as for the towing vehicle.
        auto dono = [&](const QString& valor, const char* campo) {
            return QStringLiteral("CASE WHEN %1 THEN %2 END %3").arg(outro, valor, QLatin1String(campo));
        };
        // The branches must keep the same columns in the same order, since UNION ALL matches them
        // by position. ORDEM holds the position 2, 3 or 4, and a position without a code gives no
        // row.
        ramos << QStringLiteral("SELECT %1CODIGO cInt_rodo_16, %1PLACA placa_rodo_17, %1TARA tara_rodo_18, "
                                "%1CAPACIDADEKG capKG_rodo_19, %1CAPACIDADEM3 capM3_rodo_20, ")
                         .arg(v) +
                     QStringList{dono(QStringLiteral("CASE WHEN %1PROPRIETARIO_TIPO = 'F' THEN %1PROPRIETARIO_CPF_CNPJ END").arg(v),
                                      "CPF_rodo_37"),
                                 dono(QStringLiteral("CASE WHEN %1PROPRIETARIO_TIPO = 'J' THEN %1PROPRIETARIO_CPF_CNPJ END").arg(v),
                                      "CNPJ_rodo_38"),
                                 dono(QStringLiteral("LPAD(%1PROPRIETARIO_RNTC, 8, '0')").arg(v), "RNTRC_rodo_22"),
                                 dono(v + QStringLiteral("PROPRIETARIO_NOME"), "xNome_rodo_39"),
                                 dono(v + QStringLiteral("PROPRIETARIO_IE"), "IE_rodo_40"),
                                 dono(v + QStringLiteral("PROPRIETARIO_UF"), "UF_rodo_41"),
                                 dono(QStringLiteral("'2'"), "tpProp_42")}
                         .join(QStringLiteral(", ")) +
                     QStringLiteral(", LPAD(%1TIPO_CARROCERIA, 2, '0') tpCar_rodo_43, %1UF UF_rodo_44, %2 ORDEM "
                                    "FROM KARVO_FIS.V_MDFE V WHERE V.ID_MDFE = :ID_MDFE AND %1CODIGO IS NOT NULL")
                         .arg(v)
                         .arg(n);
    }
    // UNION ALL alone promises no order, so the joined result is sorted by ORDEM. A manifest with
    // vehicles 2 and 4 gives two rows, 2 first.
    return ramos.join(QStringLiteral("\nUNION ALL\n")) + QStringLiteral("\n ORDER BY ORDEM");
}

}  // namespace

// `decifrar` may be left empty: it is needed only for companies that send the hash, and
// montarTX2MDFe then reports the code as missing. The session is kept by reference and must
// outlive this object.
MontadorTX2MDFe::MontadorTX2MDFe(hostdb::Session& s, std::function<QString(const QString&)> decifrar,
                                 std::function<QDate()> hoje)
    : s_(s), decifrar_(std::move(decifrar)), hoje_(std::move(hoje)), situacoes_(std::make_unique<SituacoesMDFe>(s)) {
    // Callers may supply their own source of today's date, which decides which technical notes
    // apply; without one the clock of hostdb is used.
    if (!hoje_) hoje_ = [] { return hostdb::clock::today(); };
    // From here on the queries are only created, each with its SQL, as children of dono_. Running
    // them is left to montarTX2MDFe.
    Q_TagsMDFe = consulta(&dono_, "Q_TagsMDFe", QString::fromUtf8(kTags));
    Q_TagsMDFeMunicipioCarregamento =
        consulta(&dono_, "Q_TagsMDFeMunicipioCarregamento", QString::fromUtf8(kMunicipioCarregamento));
    Q_TagsMDFePercurso = consulta(&dono_, "Q_TagsMDFePercurso", QString::fromUtf8(kPercurso));
    Q_TagsMunicipioDescarga = consulta(&dono_, "Q_TagsMunicipioDescarga", QString::fromUtf8(kMunicipioDescarga));
    // The key of the linked CT-e record wins; the one stored with the document is used when there
    // is no link or the record has no key.
    Q_TagsMDFeCTe = consulta(&dono_, "Q_TagsMDFeCTe",
                             documentos("NVL(CTE.CHAVE_ACESSO, D.CHAVE_ACESSO) chCTe_49",
                                        "\n  LEFT JOIN KARVO_FIS.CTE CTE ON CTE.ID_CTE = D.ID_CTE", 1));
    Q_TagsMDFeCT = consulta(&dono_, "Q_TagsMDFeCT",
                            documentos("D.NUMERO_DOCUMENTO nCT_52, D.SERIE serie_53, "
                                       "TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_55, TRIM(TO_CHAR(D.VALOR_TOTAL_CARGA, 'FM9999999999990.00')) vCarga_56",
                                       "", 2));
    // The key is chosen as for the CT-e. The second column is filled only for invoices whose form
    // of issue is 5, through a function of the database.
    Q_TagsMDFeNFe = consulta(&dono_, "Q_TagsMDFeNFe",
                             documentos("NVL(NF.CHAVE_ACESSO_NFE, D.CHAVE_ACESSO) chNFe_58, "
                                        "CASE WHEN NF.FORMA_EMISSAO = 5 THEN "
                                        "KARVO_NFE.CHAVE_ACESSO_CONTINGENCIA(NF.ID_NOTA_FISCAL) END SegCodBarra_59",
                                        "\n  LEFT JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = D.ID_NOTA_FISCAL",
                                        3));
    Q_TagsMDFeNF = consulta(&dono_, "Q_TagsMDFeNF",
                            documentos("D.EMITENTE_CNPJ CNPJ_61, CID.UF UF_62, D.NUMERO_DOCUMENTO nNF_63, D.SERIE serie_64, "
                                       "TO_CHAR(D.DATA_EMISSAO, 'YYYY-MM-DD') dEmi_65, TRIM(TO_CHAR(D.VALOR_TOTAL_CARGA, 'FM9999999999990.00')) vNF_66, "
                                       "D.EMITENTE_PIN_SUFRAMA PIN_67",
                                       "", 4));
    Q_TagsMDFeLacre = consulta(&dono_, "Q_TagsMDFeLacre", QString::fromUtf8(kLacre));
    Q_TagsMDFeModalRodoviario = consulta(&dono_, "Q_TagsMDFeModalRodoviario", QString::fromUtf8(kModalRodoviario));
    Q_TagsMDFeCondutor = consulta(&dono_, "Q_TagsMDFeCondutor", QString::fromUtf8(kCondutor));
    // The only query whose text is put together at run time from a loop; the SQL is the same for
    // every manifest.
    Q_TagsMDFeReboque = consulta(&dono_, "Q_TagsMDFeReboque", reboques());
    Q_TagsMDFeValePedagio = consulta(&dono_, "Q_TagsMDFeValePedagio", QString::fromUtf8(kValePedagio));
    Q_TagsMDFeInfPag = consulta(&dono_, "Q_TagsMDFeInfPag", QString::fromUtf8(kInfPag));
    Q_TagsMDFeComp = consulta(&dono_, "Q_TagsMDFeComp", QString::fromUtf8(kComp));
    // An instalment's number is the count of instalments that come no later than it, those due on
    // the same day being ordered by id. Three instalments due on 10 May, 10 May and 10 June become
    // 001, 002 and 003. The count covers the same payments, those of type 1, as the rows
    // themselves, so the numbers have no gaps.
    Q_TagsMDFeInfPrazo = consulta(&dono_, "Q_TagsMDFeInfPrazo", QString::fromUtf8(kInfPrazo));
}

// Defined here, where SituacoesMDFe is a complete type, as the unique_ptr needs in order to delete
// it.
MontadorTX2MDFe::~MontadorTX2MDFe() = default;

// Each call uses up a number of the sequence, also when the transaction is later rolled back, so
// gaps between batches are normal.
double MontadorTX2MDFe::proximoLoteMDFe() {
    return s_.scalar(QStringLiteral("SELECT KARVO_FIS.SQ_MDFE_NUMERO_LOTE.NEXTVAL FROM DUAL")).toDouble();
}

// Appends one section per row: for the name infCTe, the line "incluirinfCTe", the fields of the
// row and "salvarinfCTe". A query without rows adds no lines at all, not even an empty pair.
void MontadorTX2MDFe::secao(TMDFe& m, TQuery* q, const char* nome,
                            const std::vector<std::pair<const char*, QVariant>>& params) {
    abre(q, params);
    Fecha fecha{q};
    for (q->First(); !q->Eof(); q->Next()) {
        m.MDFe << QStringLiteral("incluir") + QLatin1String(nome);
        tx2::adicionarCamposTX2(m.MDFe, *q);
        m.MDFe << QStringLiteral("salvar") + QLatin1String(nome);
    }
}

// Fills m.MDFe and m.chave_acesso for the given batch number. Work is done on the copy `r`, so an
// error while the sections are being built leaves the caller's record as it was.
void MontadorTX2MDFe::montarTX2MDFe(TMDFe& m, double lote) {
    const QVariant id = double(m.id_mdfe);
    // The manifest's own key, company and environment, read before its header.
    auto dados = s_.prepare(QStringLiteral(
        "SELECT M.CHAVE_ACESSO, M.CODIGO_EMPRESA, M.TIPO_AMBIENTE, NVL(P.ENVIA_HASH_RESP_TECNICO, 0), "
        "P.CODIGO_CSRT_RESP_TECNICO FROM KARVO_FIS.MDFE M LEFT JOIN KARVO_NFE.PARAMETROS P "
        "ON P.CODIGO_EMPRESA = M.CODIGO_EMPRESA WHERE M.ID_MDFE = :id"));
    dados->bind(QStringLiteral("id"), id);
    dados->execute();
    // These defaults hold when the manifest isn't found: environment "H", company 0 and no hash.
    // The empty header then stops the work further down.
    QString chave, hash, ambiente = QStringLiteral("H");
    int empresa = 0;
    bool enviaHash = false;
    QString guardado;
    if (dados->next()) {
        chave = dados->value(0).toString().trimmed();
        empresa = dados->value(1).toInt();
        // Only the value 1 selects "P"; anything else, null included, keeps "H".
        if (dados->value(2).toInt() == 1) ambiente = QStringLiteral("P");
        enviaHash = dados->value(3).toInt() == 1;
        guardado = dados->value(4).toString();
    }
    if (enviaHash) {
        // The stored code is deciphered only if there is one and a function was supplied. Both
        // gaps, like a result that is blank, end in the error below, before any line is built.
        const QString codigo = guardado.trimmed().isEmpty() || !decifrar_ ? QString() : decifrar_(guardado);
        if (codigo.trimmed().isEmpty())
            throw ErroMDFe(QString::fromUtf8(
                "Atenção! O envio do Hash do Responsável Técnico (CSRT) está ativo nos Parâmetros da NFe, mas o "
                "código CSRT da empresa não está informado. Informe o código ou desative o envio do Hash."));
        // The hash depends on the access key, which is why the key is read on its own beforehand:
        // the header query takes the finished hash as a parameter and can't supply the key for it.
        hash = tx2::hashCSRT(codigo, chave);
    }
    // Taken once, so that a run across midnight can't judge the three notes by different days.
    const QDate hoje = hoje_();
    // Returns 1 or 0 instead of a bool because the result is bound as a number and compared in the
    // SQL. The answer depends on the company and the environment as well as on the date.
    auto vigente = [&](const char* nota, double versao) {
        return tx2::notaTecnicaVigente(s_, hoje, QLatin1String(nota), QStringLiteral("58"), ambiente, versao, empresa)
                   ? 1
                   : 0;
    };
    const int nt2021001 = vigente("2021.001", 1.01);
    const int nt2021002 = vigente("2021.002", 1.02);
    const int nt2022001 = vigente("2022.001", 1);

    TMDFe r = m;
    // Starts from an empty list, so building the same record again replaces its lines and doesn't
    // double them.
    r.MDFe.clear();
    {
        Q_TagsMDFe->Close();
        Q_TagsMDFe->ParamByName(QStringLiteral("ID_MDFE"))->setAsFloat(m.id_mdfe);
        // Bound even when it is empty, since the SQL always contains :hashCSRT; the column is
        // selected only for companies that send the hash.
        Q_TagsMDFe->ParamByName(QStringLiteral("hashCSRT"))->setAsString(hash);
        Fecha fecha{Q_TagsMDFe};
        Q_TagsMDFe->Open();
        // The column id_3 is "MDFe" followed by the key, so the four letters are skipped and the
        // 44 digits taken. With a null key Oracle returns just "MDFe", the part after it is empty,
        // and the check below raises the error.
        r.chave_acesso = Q_TagsMDFe->IsEmpty() ? QString()
                                               : Q_TagsMDFe->FieldByName(QStringLiteral("id_3"))->AsString().mid(4, 44);
        if (r.chave_acesso.trimmed().isEmpty())
            throw ErroMDFe(QString::fromUtf8("Atenção! A Chave de acesso não foi gerada corretamente!"));
        // The batch number is turned into an integer first: as a double, 12345678 would be printed
        // as 1.23457e+07.
        r.MDFe << QStringLiteral("incluirenviMDFe") << QStringLiteral("idLote=") + QString::number(qint64(lote))
               << QStringLiteral("versao=3.00");
        tx2::adicionarCamposTX2(r.MDFe, *Q_TagsMDFe);
        // The header is closed before the other sections start; they follow it in the list and are
        // not nested between its two lines.
        r.MDFe << QStringLiteral("salvarenviMDFe");
    }
    // The sections are appended to one flat list, so the order of the calls from here on is the
    // order of the lines in the TX2.
    secao(r, Q_TagsMDFeMunicipioCarregamento, "infMunCarrega", {{"ID_MDFE", id}});
    secao(r, Q_TagsMDFePercurso, "infPercurso", {{"ID_MDFE", id}});
    {
        // This query stays open while the document queries run for its current town, so it must
        // not be one of those that secao reopens inside the loop.
        abre(Q_TagsMunicipioDescarga, {{"ID_MDFE", id}});
        Fecha fecha{Q_TagsMunicipioDescarga};
        for (Q_TagsMunicipioDescarga->First(); !Q_TagsMunicipioDescarga->Eof(); Q_TagsMunicipioDescarga->Next()) {
            // The IBGE code, not the internal city id, links the town to its documents; it has
            // seven digits and fits an integer.
            const QVariant cidade = Q_TagsMunicipioDescarga->FieldByName(QStringLiteral("cMunDescarga_46"))->AsInteger();
            // This section is opened by hand rather than through secao, because its documents have
            // to be written before the closing line.
            r.MDFe << QStringLiteral("incluirinfMunDescarga");
            tx2::adicionarCamposTX2(r.MDFe, *Q_TagsMunicipioDescarga);
            const std::vector<std::pair<const char*, QVariant>> p = {{"ID_MDFE", id}, {"CODIGO_MUNICIPIO_IBGE", cidade}};
            // The four kinds of document share the same two parameters. A kind the town doesn't
            // have adds nothing.
            secao(r, Q_TagsMDFeCTe, "infCTe", p);
            secao(r, Q_TagsMDFeCT, "infCT", p);
            secao(r, Q_TagsMDFeNFe, "infNFe", p);
            secao(r, Q_TagsMDFeNF, "infNF", p);
            r.MDFe << QStringLiteral("salvarinfMunDescarga");
        }
    }
    secao(r, Q_TagsMDFeLacre, "lacres", {{"ID_MDFE", id}});
    // The note's flag is passed along because the SQL decides by it whether the vehicle
    // combination is sent.
    secao(r, Q_TagsMDFeModalRodoviario, "Rodo", {{"ID_MDFE", id}, {"NT_2021_001", nt2021001}});
    // The CIOT lines come between the road section and the drivers; they are written straight into
    // the list of the copy, like the two other calls on `partes`.
    partes.incluirInfCIOTMDFe(m.id_mdfe, r.MDFe);
    secao(r, Q_TagsMDFeCondutor, "condutor", {{"ID_MDFE", id}});
    secao(r, Q_TagsMDFeReboque, "veicReboque", {{"ID_MDFE", id}});
    secao(r, Q_TagsMDFeValePedagio, "disp", {{"ID_MDFE", id}, {"NT_2021_001", nt2021001}});
    // The query itself drops these parties when the manifest has a CIOT or a toll voucher, so no
    // condition is needed here.
    partes.incluirInfContratanteMDFe(m.id_mdfe, r.MDFe, nt2022001 == 1);
    partes.incluirSeguroMDFe(m.id_mdfe, r.MDFe);
    // The payment query is the one that depends on all three notes, so each flag has to be bound
    // before it is opened.
    secao(r, Q_TagsMDFeInfPag, "infPag",
          {{"ID_MDFE", id}, {"NT_2021_001", nt2021001}, {"NT_2021_002", nt2021002}, {"NT_2022_001", nt2022001}});
    secao(r, Q_TagsMDFeComp, "Comp", {{"ID_MDFE", id}});
    secao(r, Q_TagsMDFeInfPrazo, "infPrazo", {{"ID_MDFE", id}});
    // The caller sees the new lines and key only from here on. They stay in its record even if
    // gravarTX2MDFe then throws.
    m = r;
    situacoes_->gravarTX2MDFe(m);
}

}  // namespace edoc::mdfe
