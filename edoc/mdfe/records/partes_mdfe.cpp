/*
 * Reads the CIOT, contracting party and insurance rows of one MDF-e and appends them as TX2 lines
 * to the caller's list. The queries are created once with the object and reopened with new
 * parameters on each call. Every row becomes an opening line, its fields and a closing line, and
 * an MDF-e without rows adds nothing. The endorsements run on a second query, opened anew for each
 * insurance row while the insurance query stays open.
 */
#include "edoc/mdfe/records/partes_mdfe.h"

#include "edoc/shared/tx2.h"

#include <data/data.h>

namespace edoc {

namespace {

// Closes the query when the scope ends, also when an exception leaves it.
struct Fecha {
    TQuery* q;
    ~Fecha() { q->Close(); }
};

// The query is closed first so that Open runs it again with the new values. Names the SQL doesn't
// have are skipped, and values go in as numbers only.
void reabre(TQuery* q, const std::initializer_list<std::pair<const char*, QVariant>>& params) {
    q->Close();
    for (const auto& [nome, valor] : params)
        if (TParam* p = q->Params().FindParam(QLatin1String(nome))) p->setAsFloat(valor.toDouble());
    q->Open();
}

}  // namespace

// ---------------------------------------------------------------- MDF-e sections

namespace {

// The query belongs to `dono`, which deletes it as its QObject parent.
TQuery* consulta(QObject* dono, const char* nome, const char* sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

void secao(QStringList& l, const char* abre, const char* fecha, const TDataSet& q) {
    l << QLatin1String(abre);
    tx2::adicionarCamposTX2(l, q);
    l << QLatin1String(fecha);
}

}  // namespace

PartesMDFe::PartesMDFe() {
    Q_TagsMDFeCiotRodoviario = consulta(&dono_, "Q_TagsMDFeCiotRodoviario", R"(/*9038*/
SELECT LPAD(C.REGISTRO_CIOT, 12, '0') CIOT_rodo_3,
       C.CNPJ_RESPONSAVEL_CIOT CNPJ_rodo_161,
       0 chave
  FROM KARVO_FIS.MDFE_CIOT C
 WHERE C.ID_MDFE = :ID_MDFE
   AND C.REGISTRO_CIOT IS NOT NULL
   AND C.CNPJ_RESPONSAVEL_CIOT IS NOT NULL
 ORDER BY C.ID_MDFE_CIOT)");
    // Contracting parties are left out as soon as the MDF-e has a complete CIOT or any toll
    // voucher. The contract's number and value are null unless :NT_2022_001 is 1.
    Q_TagsMDFeContratante = consulta(&dono_, "Q_TagsMDFeContratante", R"(/*9038*/
SELECT C.CPF_CONTRATANTE CPF_rodo_172,
       C.CNPJ_CONTRATANTE CNPJ_rodo_173,
       C.NOME_CONTRATANTE xNome_210,
       C.ID_ESTRANGEIRO idEstrangeiro_211,
       CASE WHEN NVL(:NT_2022_001, 0) = 1 THEN C.NUMERO_CONTRATO END NroContrato_219,
       CASE WHEN NVL(:NT_2022_001, 0) = 1
            THEN TRIM(REPLACE(TO_CHAR(C.VALOR_GLOBAL_CONTRATO, 'FM99999999990.00'), ',', '.')) END vContratoGlobal_220,
       0 chave
  FROM KARVO_FIS.MDFE_CONTRATANTE C
 WHERE C.ID_MDFE = :ID_MDFE
   AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.MDFE_CIOT I
                    WHERE I.ID_MDFE = C.ID_MDFE AND I.REGISTRO_CIOT IS NOT NULL AND I.CNPJ_RESPONSAVEL_CIOT IS NOT NULL)
   AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.MDFE_VALE_PEDAGIO V WHERE V.ID_MDFE = C.ID_MDFE)
 ORDER BY C.ID_MDFE_CONTRATANTE)");
    // DECODE turns 4 into 1 and 5 into 2 and leaves other codes as they are. ID_MDFE_SEGURO is
    // selected because the endorsement query is opened with it.
    Q_TagsMDFeSeguro = consulta(&dono_, "Q_TagsMDFeSeguro", R"(/*9038*/
SELECT DECODE(S.RESPONSAVEL_SEGURO, 4, 1, 5, 2, S.RESPONSAVEL_SEGURO) respSeg_153,
       S.CNPJ_RESPONSAVEL CNPJ_154,
       S.NOME_SEGURADORA xSeg_156,
       S.CNPJ_SEGURADORA CNPJ_157,
       S.NUMERO_APOLICE nApol_158,
       S.ID_MDFE_SEGURO ID_MDFE_SEGURO
  FROM KARVO_FIS.MDFE_SEGURO S
 WHERE S.ID_MDFE = :ID_MDFE
 ORDER BY S.ID_MDFE_SEGURO)");
    Q_TagsMDFeAverbacao = consulta(&dono_, "Q_TagsMDFeAverbacao", R"(/*9038*/
SELECT A.NUMERO_AVERBACAO nAver_159,
       A.ID_MDFE_SEGURO ID_MDFE_SEGURO
  FROM KARVO_FIS.MDFE_SEGURO_AVERBACAO A
 WHERE A.ID_MDFE_SEGURO = :ID_MDFE_SEGURO
   AND TRIM(A.NUMERO_AVERBACAO) IS NOT NULL
 ORDER BY A.ID_MDFE_SEGURO_AVERBACAO)");
}

PartesMDFe::~PartesMDFe() = default;

void PartesMDFe::incluirInfCIOTMDFe(double id, QStringList& tx2) {
    reabre(Q_TagsMDFeCiotRodoviario, {{"ID_MDFE", id}});
    Fecha fecha{Q_TagsMDFeCiotRodoviario};
    for (; !Q_TagsMDFeCiotRodoviario->Eof(); Q_TagsMDFeCiotRodoviario->Next())
        secao(tx2, "INCLUIRINFCIOT", "SALVARINFCIOT", *Q_TagsMDFeCiotRodoviario);
}

void PartesMDFe::incluirInfContratanteMDFe(double id, QStringList& tx2, bool nt2022001) {
    reabre(Q_TagsMDFeContratante, {{"ID_MDFE", id}, {"NT_2022_001", nt2022001 ? 1 : 0}});
    Fecha fecha{Q_TagsMDFeContratante};
    for (; !Q_TagsMDFeContratante->Eof(); Q_TagsMDFeContratante->Next())
        secao(tx2, "INCLUIRINFCONTRATANTE", "SALVARINFCONTRATANTE", *Q_TagsMDFeContratante);
}

void PartesMDFe::incluirSeguroMDFe(double id, QStringList& tx2) {
    reabre(Q_TagsMDFeSeguro, {{"ID_MDFE", id}});
    Fecha fecha{Q_TagsMDFeSeguro};
    for (; !Q_TagsMDFeSeguro->Eof(); Q_TagsMDFeSeguro->Next()) {
        // The endorsements are written before "salvarseg", so they fall inside the insurance they
        // belong to.
        tx2 << QStringLiteral("incluirseg");
        tx2::adicionarCamposTX2(tx2, *Q_TagsMDFeSeguro);
        reabre(Q_TagsMDFeAverbacao,
               {{"ID_MDFE_SEGURO", Q_TagsMDFeSeguro->FieldByName(QStringLiteral("ID_MDFE_SEGURO"))->AsFloat()}});
        // Declared inside the loop, so the endorsements are closed before the next insurance row
        // is read.
        Fecha fechaAverbacao{Q_TagsMDFeAverbacao};
        for (; !Q_TagsMDFeAverbacao->Eof(); Q_TagsMDFeAverbacao->Next())
            secao(tx2, "INCLUIRNAVER", "SALVARNAVER", *Q_TagsMDFeAverbacao);
        tx2 << QStringLiteral("salvarseg");
    }
}

}  // namespace edoc
