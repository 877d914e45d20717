/*
 * Prepares the settlement e-mail and stores it as an outbox row with its attachments. The caller
 * reads the configured texts, takes the values from the statement's current row, replaces the
 * placeholders and hands the finished texts to gravaNotificacaoAcerto, which writes but does not
 * send. The remaining functions supply attachment bytes and widen a one-lot waybill query to a
 * whole order.
 */
#include "purchase/orders/settlement_reports/notificacao_acerto.h"

#include "framework/routines/text_sql.h"
#include "framework/routines/u_karvo_lookups.h"

#include <mail/smtp.h>
#include <data/data.h>
#include <data/format.h>
#include <hostdb/hostdb.h>

#include <QDate>
#include <QFile>

#include <stdexcept>

namespace purchase {

// The left join still returns the sender when the process has no text; subject and message are
// then null. The order makes the text with the lowest id the first row.
const char* const kParametrosEmailAcerto =
    "SELECT P.REMETENTE_DEFAULT EMAIL_REMETENTE, T.ASSUNTO, T.MENSAGEM, P.ID_PROCESSO_NOTIFICACAO"
    "  FROM KARVO.PROCESSO_NOTIFICACAO P"
    "  LEFT JOIN KARVO.AUTO_TEXTO T ON T.ID_PROCESSO_NOTIFICACAO = P.ID_PROCESSO_NOTIFICACAO"
    " WHERE P.ID_PROCESSO_NOTIFICACAO = 8"
    " ORDER BY T.ID_AUTO_TEXTO";

// The join to LOTE_ABATE drops listed numbers that belong to other orders, and DISTINCT drops
// repeated entries.
const char* const kLotesEmailAcerto =
    "SELECT DISTINCT C.NUMERO"
    "  FROM KARVO.CLAUSULA_IN C, KARVO_PEC.LOTE_ABATE L"
    " WHERE C.CHAVE = 1"
    "   AND L.ID_LOTE_ABATE = C.NUMERO"
    "   AND L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO"
    " ORDER BY C.NUMERO";

namespace {

QString coluna(const TQuery& q, const char* nome) {
    const TField* f = q.FindField(QString::fromLatin1(nome));
    return f ? f->AsString() : QString();
}

}  // namespace

DadosEmailAcerto dadosEmailAcerto(const TQuery& relatorio) {
    DadosEmailAcerto d;
    // The slaughter date as a date, whether the statement carries it as text or not.
    const TField* abate = relatorio.FindField(QStringLiteral("DATA_ABATE"));
    // A real date is formatted here, so 5 March 2024 becomes 05/03/2024; anything else is passed
    // on as the column's own text.
    const QVariant data = abate ? abate->Value() : QVariant();
    d.dataAbate = data.typeId() == QMetaType::QDateTime || data.typeId() == QMetaType::QDate
                      ? data.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                      : coluna(relatorio, "DATA_ABATE");
    d.nomeFantasiaEmpresa = coluna(relatorio, "NOME_FANTASIA_EMPRESA");
    d.cidadeEmpresa = coluna(relatorio, "CIDADE_EMPRESA");
    d.ufEmpresa = coluna(relatorio, "UF_EMPRESA");
    d.pecuarista = coluna(relatorio, "PECUARISTA");
    d.emailComprador = coluna(relatorio, "E_MAIL_COMPRADOR");
    d.emailPecuarista = coluna(relatorio, "E_MAIL_PECUARISTA");
    return d;
}

QString substituiMarcadores(const QString& texto, const DadosEmailAcerto& d, bool mensagem) {
    QString t = SubstituiTexto(texto, QStringLiteral("<DATA_ABATE>"), d.dataAbate);
    t = SubstituiTexto(t, QStringLiteral("<NOME_FANTASIA_EMPRESA>"), d.nomeFantasiaEmpresa);
    t = SubstituiTexto(t, QStringLiteral("<CIDADE_EMPRESA>"), d.cidadeEmpresa);
    t = SubstituiTexto(t, QStringLiteral("<UF_EMPRESA>"), d.ufEmpresa);
    // In a subject the rancher's placeholder is left standing as typed.
    if (mensagem) t = SubstituiTexto(t, QStringLiteral("<NOME_PECUARISTA>"), d.pecuarista);
    return t;
}

QString assuntoPadraoAcerto(double ordem) {
    return QStringLiteral("Acerto da Ordem de Compra ") + data::floatToStr(ordem);
}

// Joins a transaction that is already open and then neither commits nor rolls back: the caller has
// to end it, also after an exception. Otherwise it opens and ends its own.
double gravaNotificacaoAcerto(hostdb::Session& s, const NotificacaoAcerto& n) {
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // The id is drawn before the insert because each attachment row refers to it and it is
        // also the return value.
        const double id = ProximaSequencia(QStringLiteral("KARVO.SQ_NOTIFICACAO"));
        s.execute("INSERT INTO KARVO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, "
                  "USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, "
                  "CODIGO_EMPRESA) VALUES (:ID, :PROCESSO, TRUNC(SYSDATE), :USUARIO, 'E', :REMETENTE, "
                  ":DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, 'KARVO_PEC.LOTE_ABATE', 0, :EMPRESA)",
                  {{"ID", id},
                   {"PROCESSO", n.idProcesso},
                   {"USUARIO", UsuarioAtual().trimmed()},
                   // Header texts keep no line break (a trade name may bring one).
                   {"REMETENTE", mail::foldLines(n.remetente)},
                   {"DESTINATARIO", mail::foldLines(n.destinatario)},
                   {"ASSUNTO", mail::foldLines(n.assunto)},
                   {"MENSAGEM", n.mensagem},
                   {"EMPRESA", n.codigoEmpresa}});
        for (const AnexoNotificacao& a : n.anexos)
            s.execute("INSERT INTO KARVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO) "
                      "VALUES (KARVO.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID, :ANEXO, :NOME)",
                      {{"ID", id}, {"ANEXO", a.conteudo}, {"NOME", a.nome}});
        if (propria) s.commit();
        return id;
    } catch (...) {
        // The transaction may already have ended when the commit itself fails, hence the second
        // test. The original exception goes on to the caller.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

QByteArray conteudoArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QString::fromUtf8("Não foi possível ler o arquivo %1: %2").arg(caminho, f.errorString()).toStdString());
    return f.readAll();
}

// Works by exact text replacement, so the lot condition in the source query must keep its
// spelling, its spaces and the alias CP. The caller then binds :ID_ORDEM_COMPRA_GADO and
// :FILTRA_LOTE_ABATE; the latter must be 0 or 1, since a null would make the comparison unknown
// and leave just the listed lots.
QString romaneioDaOrdem(const char* sqlDoLote) {
    static const QString lote = QStringLiteral("CP.ID_LOTE_ABATE = :ID_LOTE_ABATE");
    static const QString ordem = QStringLiteral(
        "CP.ID_LOTE_ABATE IN (SELECT LO.ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE LO"
        " WHERE LO.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND (:FILTRA_LOTE_ABATE <> 1 OR LO.ID_LOTE_ABATE IN"
        " (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 1)))");
    QString sql = QString::fromUtf8(sqlDoLote);
    // Without this stop a reworded query would come back unchanged and still ask for a single lot.
    if (!sql.contains(lote)) throw std::logic_error("the waybill query does not select by lot");
    return sql.replace(lote, ordem);
}

}  // namespace purchase
