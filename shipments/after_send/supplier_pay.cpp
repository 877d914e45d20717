// The Supplier Pay steps of the selected notes, one note at a time through
// KARVO_VEN.PKG_SUPPLIER_PAY.
#include "shipments/after_send/integracoes_romaneio.h"

#include <hostdb/hostdb.h>

namespace edoc::romaneio {

namespace {

// The notes of key 1 of Supplier Pay customers with an order; with
// :filtrarAutorizada 1 only the authorised ones, FS-DA notes in 'P' too when
// the customer's analysis type bills them so.
const char* const kClientes = R"(/*9038*/
SELECT DISTINCT ID_NOTA_FISCAL, DOCUMENTO FROM (
SELECT NF.ID_NOTA_FISCAL, NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, NF.SITUACAO, NF.FORMA_EMISSAO,
       NVL(TA.SUPPLIER_ENVIO_NFE_FSDA, 0) FSDA
  FROM KARVO_MAT.NOTA_SAIDA NS
  JOIN KARVO_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA
  JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN KARVO_FIN.TIPO_ANALISE_CREDITO TA ON TA.ID_TIPO_ANALISE_CREDITO = CL.FORMA_ANALISE_CREDITO
 WHERE NF.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1)
   AND NVL(CL.FORMA_ANALISE_CREDITO, 0) = 2) X
 WHERE :filtrarAutorizada = 0
    OR (:filtrarAutorizada = 1 AND SITUACAO = 'A' AND NVL(FORMA_EMISSAO, 0) <> 5)
    OR (:filtrarAutorizada = 1 AND SITUACAO = 'A' AND FORMA_EMISSAO = 5 AND FSDA = 0)
    OR (:filtrarAutorizada = 1 AND SITUACAO IN ('P', 'A') AND FORMA_EMISSAO = 5 AND FSDA = 1)
 ORDER BY ID_NOTA_FISCAL)";

// What a step needs of one note: the id for the package call and the text shown in the log.
struct NotaSupplier {
    double id = 0;
    QString documento;
};

// Depends on the note ids already being in KARVO.CLAUSULA_IN under key 1; with none there the
// result is empty and the steps do nothing. The list is read to its end before it is returned, so
// no cursor stays open here while the package works on the notes. A filter value other than 0 or 1
// satisfies no branch of the WHERE and returns no notes.
std::vector<NotaSupplier> notas(hostdb::Session& s, int filtrarAutorizada) {
    auto q = s.prepare(QString::fromUtf8(kClientes));
    q->bind(QStringLiteral("filtrarAutorizada"), filtrarAutorizada);
    q->execute();
    std::vector<NotaSupplier> r;
    while (q->next()) r.push_back({q->value(0).toDouble(), q->value(1).toString()});
    return r;
}

// Prefers the database error's own message and falls back to what(), read as UTF-8. The cast works
// because the handlers catch by reference, which keeps the exception's real type.
QString mensagem(const std::exception& e) {
    if (auto* h = dynamic_cast<const hostdb::Error*>(&e)) return h->message();
    return QString::fromUtf8(e.what());
}

// The procedure name is put into the text because a bind can carry a value but not a name; the
// callers here pass literals. The id is cut to a whole number before it is bound.
void rotina(hostdb::Session& s, const char* nome, double id) {
    s.execute(QStringLiteral("BEGIN karvo_ven.pkg_supplier_pay.%1(:p_id_nota_fiscal); END;").arg(QLatin1String(nome)),
              {{QStringLiteral("p_id_nota_fiscal"), qint64(id)}});
}

}  // namespace

// Takes the notes without the authorisation filter and stops at the first failure. With notes 10,
// 11 and 12 and an error on 11, note 10 is already logged as Ok, 12 is not called, and the
// translated error goes to the caller.
void IntegracoesRomaneio::validarPreAutorizacoesSupplierPay() {
    for (const NotaSupplier& n : notas(s_, 0)) {
        log(QString::fromUtf8("Supplier Pay - Validando Pré-Autorizações...") + n.documento, Cor::Preto);
        try {
            rotina(s_, "revalidarpreautorizacao", n.id);
        } catch (const std::exception& e) {
            throw std::runtime_error(traduz(mensagem(e)).toStdString());
        }
        log(QString(), Cor::Verde);
        log(QString::fromUtf8("Supplier Pay - Pré-Autorizações - Ok"), Cor::Verde);
    }
}

// Runs one package routine over the authorised notes and, unlike the pre-authorisation step,
// carries on after a failure. If note 11 of 10, 11 and 12 fails, its error is logged in red and 12
// is still sent, so the caller gets no exception from the routine itself.
void IntegracoesRomaneio::passoSupplierPay(const char* rotulo, const char* nome, const char* ok,
                                           bool voltaProcessamento) {
    for (const NotaSupplier& n : notas(s_, 1)) {
        log(QString::fromUtf8(rotulo) + n.documento, Cor::Preto);
        try {
            rotina(s_, nome, n.id);
            log(QString::fromUtf8(ok), Cor::Verde);
        } catch (const std::exception& e) {
            const QString texto = traduz(mensagem(e));
            // Runs before the red line is logged. This call is outside the try block, so an
            // exception from it would end the loop and leave the remaining notes untouched.
            if (voltaProcessamento) processamento(n.id);
            log(texto, Cor::Vermelho);
        }
    }
}

void IntegracoesRomaneio::enviarFaturamentoSupplierPay() {
    passoSupplierPay("Supplier Pay - Enviando Faturamento ...", "enviarfaturamento", "Supplier Pay - Faturamento OK",
                     true);
}

// Passes false, so a failed request leaves only its red log line and the note does not go through
// processamento, as it would after a failed billing.
void IntegracoesRomaneio::solicitarBoletosSupplierPay() {
    passoSupplierPay("Supplier Pay - Solicitando Boletos ...", "solicitarboletos", "Supplier Pay - Boletos Ok", false);
}

// Proceeds only for a note already cancelled, of a Supplier Pay customer, whose order has a
// transaction code and whose Supplier Pay cancellation date is still empty. Once that date is
// filled, a repeated call finds no row.
void IntegracoesRomaneio::cancelarFaturamentoSupplierPay(double id_nota_fiscal) {
    const QVariant nota = s_.scalar(
        QStringLiteral("SELECT NF.ID_NOTA_FISCAL FROM KARVO_NFE.NOTA_FISCAL NF "
                       "JOIN KARVO_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA "
                       "JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
                       "JOIN KARVO_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO "
                       "WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal AND NVL(CL.FORMA_ANALISE_CREDITO, 0) = 2 "
                       "AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL AND NF.DATA_CANCELAMENTO IS NOT NULL "
                       "AND NF.SUPPLIER_PAY_DATA_CANCELADA IS NULL"),
        {{QStringLiteral("id_nota_fiscal"), id_nota_fiscal}});
    // A note outside those conditions is a quiet return, with no log line and no error.
    if (nota.isNull()) return;
    log(QString::fromUtf8("Supplier Pay - Solicitando Cancelamento ..."), Cor::Preto);
    // Only a transaction this call started is ended here; one the caller
    // holds (the NF-e cancellation's) stays the caller's to end.
    const bool propria = !s_.inTransaction();
    if (propria) s_.begin();
    try {
        rotina(s_, "cancelarfaturamento", id_nota_fiscal);
        // The commit is inside the try, so a failing commit is also rolled back and reported like
        // a failure of the routine.
        if (propria) s_.commit();
    } catch (const std::exception& e) {
        const QString texto = traduz(mensagem(e));
        if (propria) {
            // The rollback has to come first; in the other order it could undo what processamento
            // writes for the note.
            s_.rollback();
            processamento(id_nota_fiscal);
        } else {
            // Inside the caller's transaction, ended with it.
            s_.execute(QStringLiteral("UPDATE KARVO_NFE.NOTA_FISCAL SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER) "
                                      "WHERE ID_NOTA_FISCAL = :id"),
                       {{QStringLiteral("id"), id_nota_fiscal}});
        }
        // The caller receives the error in both cases, so the green line below is reached only
        // after success. A caller that holds the transaction must still decide whether to keep or
        // undo it.
        throw std::runtime_error(texto.toStdString());
    }
    log(QString::fromUtf8("Supplier Pay - Cancelamento Ok"), Cor::Verde);
}

}  // namespace edoc::romaneio
