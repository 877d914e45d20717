/*
 * Decides whether a command on the selected notes may go ahead, and builds the billing e-mail
 * lines of a note. The send and resolve check reads the selection from KARVO.CLAUSULA_IN, so the
 * ids must already be stored there under key 1; the export and e-mail checks work on the rows
 * handed in and query nothing. Those checks report a refusal through the aviso callback, while the
 * billing-date check returns its text for the caller to show. The addresses read by
 * obterEmailsFaturamento are meant for adicionarEmailsNFe. The statements here read and never
 * write.
 */
#include "edoc/nfe/component/selecao_nfe.h"

#include <hostdb/hostdb.h>

#include <QDate>

namespace edoc::nfe {

// `quantidade` comes from the caller while the situations come from the stored selection, so both
// must describe the same notes.
bool validarSelecaoEnvioResolve(hostdb::Session& s, int quantidade, char operacao, bool modoNormal,
                                const QString& motivoContingencia, const Aviso& aviso) {
    // Refusals are collected here instead of returned, so one call can warn more than once, for
    // example about a wrong situation and a missing contingency reason.
    bool ok = true;
    if (quantidade == 0) {
        aviso(QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "));
        ok = false;
    }
    // The size limit ends the check at once, before the query. 50 notes pass and 51 are refused,
    // but 51 notes to resolve go on to the situation check.
    if (quantidade > 50 && operacao == 'E') {
        aviso(QString::fromUtf8("Atenção! Envio não permitido, selecione no máximo 50 NFe´s"));
        return false;
    }
    const QString situacao = operacao == 'E' ? QStringLiteral("D") : QStringLiteral("P");
    // Counts the selected notes that are not in the required situation. NVL turns a null situation
    // into a blank, because a null compared with <> would drop out of the count and let that note
    // through.
    const QVariant outras =
        s.scalar(QStringLiteral("SELECT COUNT(1) FROM KARVO_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL IN "
                                "(SELECT C.NUMERO FROM KARVO.CLAUSULA_IN C WHERE C.CHAVE = 1) "
                                "AND NVL(N.SITUACAO, ' ') <> :SITUACAO"),
                 {{QStringLiteral("SITUACAO"), situacao}});
    // One note out of place refuses the whole selection: with 9 notes in 'D' and 1 in 'P', a send
    // counts 1 and warns.
    if (outras.toInt() > 0) {
        aviso(operacao == 'E'
                  ? QString::fromUtf8("Atenção! Somente é permitido enviar NFe em Digitação!\rUtilize o botão resolver "
                                      "caso tenha NFe em Processamento.")
                  : QString::fromUtf8("Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão "
                                      "enviar caso tenha NFe em Digitação."));
        ok = false;
    }
    // A reason made of blanks counts as missing. Resolve never asks for one, whatever the mode.
    if (operacao == 'E' && !modoNormal && motivoContingencia.trimmed().isEmpty()) {
        aviso(QString::fromUtf8("Atenção! Informe o motivo da Contingência para prosseguir! "));
        ok = false;
    }
    return ok;
}

namespace {

// Shared by the export and e-mail checks; `antes` and `depois` are the warning's text on either
// side of the list of refused numbers.
bool verifica(const std::vector<NotaExportada>& notas, const Aviso& aviso, const QString& antes, const QString& depois) {
    // Just the first letter of the situation counts, so a text starting with 'A' or 'C' passes and
    // an empty one is blocked. Notes 10 in 'A', 11 in 'D' and 12 in 'P' give "11,12" in the
    // warning.
    QStringList bloqueadas;
    for (const NotaExportada& n : notas)
        if (!n.situacao.startsWith(QLatin1Char('A')) && !n.situacao.startsWith(QLatin1Char('C')))
            bloqueadas << n.numero_documento;
    if (!bloqueadas.isEmpty()) {
        aviso(antes + bloqueadas.join(QLatin1Char(',')) + depois);
        return false;
    }
    // An empty list blocks nothing above, so it needs its own refusal or it would pass as valid.
    if (notas.empty()) {
        aviso(QString::fromUtf8("Atenção! Selecione uma nota para prosseguir! "));
        return false;
    }
    return true;
}

}  // namespace

bool verificaSelecaoExportaXml(const std::vector<NotaExportada>& notas, const Aviso& aviso) {
    return verifica(notas, aviso, QStringLiteral("A(s) nota(s) "),
                    QString::fromUtf8(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de "
                                      "notas fiscais Autorizadas ou Canceladas! "));
}

bool verificaSelecaoReenviarEmail(const std::vector<NotaExportada>& notas, bool pEnviandoAposAutorizacao,
                                  const Aviso& aviso) {
    // Returns before the list is looked at, so even an empty list passes here.
    if (pEnviandoAposAutorizacao) return true;
    return verifica(notas, aviso, QStringLiteral("Para a(s) nota(s) "),
                    QString::fromUtf8(" selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                                      "e-mail de notas fiscais Autorizadas ou Canceladas! "));
}

// One query brings both groups, marked 'D' for the recipient and 'T' for the carrier. A note
// without a carrier simply yields no 'T' rows.
EmailsFaturamento obterEmailsFaturamento(hostdb::Session& s, double idNota) {
    auto q = s.prepare(QStringLiteral(
        " SELECT e.email, 'D' Destinatario, n.numero_documento FROM KARVO_NFE.NOTA_FISCAL n, KARVO_VEN.ENTIDADE_EMAIL e"
        "  WHERE n.id_nota_fiscal = :id_nota_fiscal AND n.id_entidade_dest = e.id_entidade AND e.tipo_mail = 'FA'"
        " UNION ALL"
        " SELECT e.email, 'T' Destinatario, n.numero_documento FROM KARVO_NFE.NOTA_FISCAL n,"
        "        KARVO_VEN.TRANSPORTADORA t, KARVO_VEN.ENTIDADE_EMAIL e"
        "  WHERE n.id_nota_fiscal = :id_nota_fiscal AND n.sequencial_transportadora = t.sequencial_transportadora"
        "    AND e.id_entidade = t.id_entidade AND e.tipo_mail = 'FA'"));
    q->bind(QStringLiteral("id_nota_fiscal"), idNota);
    q->execute();
    QStringList d, t;
    EmailsFaturamento r;
    while (q->next()) {
        (q->value(1).toString() == QLatin1String("D") ? d : t) << q->value(0).toString().trimmed();
        // The number is repeated on each row, so the last one read serves. When no address exists
        // there is no row either, and the number stays empty along with both lists.
        r.numero = q->value(2).toString();
    }
    r.destinatarios = d.join(QLatin1Char(','));
    r.transportadora = t.join(QLatin1Char(','));
    return r;
}

// Appends to the lines already in `tx2`, so calling it twice for one record would repeat them.
void adicionarEmailsNFe(QStringList& tx2, const EmailsFaturamento& e) {
    // The carrier goes in copy when the recipient has an address, and becomes the main addressee
    // when it is alone. Recipient "a,b" with carrier "c" gives EmailDestinatario=a,b and
    // EmailCCo=c; carrier "c" alone gives EmailDestinatario=c.
    const bool dest = !e.destinatarios.trimmed().isEmpty(), transp = !e.transportadora.trimmed().isEmpty();
    if (dest && transp)
        tx2 << QStringLiteral("EmailDestinatario=") + e.destinatarios << QStringLiteral("EmailCCo=") + e.transportadora;
    else if (dest)
        tx2 << QStringLiteral("EmailDestinatario=") + e.destinatarios;
    else if (transp)
        tx2 << QStringLiteral("EmailDestinatario=") + e.transportadora;
    if (dest || transp)
        tx2 << QString::fromUtf8("Assunto=NOTA FISCAL ELETRÔNICA : ") + e.numero
            << QString::fromUtf8("Texto=Segue em anexo o XML e o PDF da Nota Fiscal Eletrônica ")
            << QStringLiteral("AnexaPDF=1");
}

// The control table is asked first, so a day that is not open is reported before the note's own
// date is compared.
QString validarDataFaturamento(hostdb::Session& s, const QString& dataFaturamento, const QString& dataNota,
                               int codigoEmpresa) {
    // The first ten characters are the day in dd/MM/yyyy; cutting there drops a time that would
    // make the parse fail.
    const QDate faturamento = QDate::fromString(dataFaturamento.left(10), QStringLiteral("dd/MM/yyyy"));
    // MAX makes the query give one row even when the company has no entry for that day. The null
    // then reads as an empty text, which the next test treats as not opened.
    const QString situacao =
        s.scalar(QStringLiteral("SELECT MAX(SITUACAO) FROM KARVO_FIS.CONTROLE_DATA_FATURAMENTO "
                                "WHERE CODIGO_EMPRESA = :EMPRESA AND TRUNC(DATA_FATURAMENTO) = :DATA"),
                 {{QStringLiteral("EMPRESA"), codigoEmpresa}, {QStringLiteral("DATA"), faturamento}})
            .toString();
    if (situacao.isEmpty() || situacao == QLatin1String("P"))
        return QString::fromUtf8("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (situacao == QLatin1String("F"))
        return QString::fromUtf8("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    // A note date that cannot be read becomes a null QDate, which sorts before every valid day, so
    // it is refused by the next test instead of passing.
    const QDate nota = QDate::fromString(dataNota.left(10), QStringLiteral("dd/MM/yyyy"));
    if (nota < faturamento)
        return QString::fromUtf8("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
                                 "escolhida na tela principal! (Data Saída Nota: ") +
               dataNota + QStringLiteral(" Data de Faturamento: ") + dataFaturamento + QStringLiteral(")");
    // Earlier and later days are both refused, each with its own text, so just the same day
    // reaches the empty result.
    if (nota > faturamento)
        return QStringLiteral("A Data Movimento ") + dataNota + QStringLiteral(" maior que a Data do Faturamento ") +
               dataFaturamento;
    return {};
}

}  // namespace edoc::nfe
