/*
 * Checks whether selected documents may have their billing undone, and undoes the ticked notes one
 * transaction at a time. The webhook document is composed before the transaction begins and posted
 * just before the commit, so a refusal rolls the note back. The check and the undo are separate
 * calls: desfazerFaturamento does not run verificaSelecaoFaturamento itself.
 */
#include "shipments/undo_invoicing/desfazer_faturamento_nativo.h"

#include "shipments/after_send/integracoes_romaneio.h"
#include "integrations/conexao.h"
#include "integrations/reclassificacao.h"

#include <hostdb/hostdb.h>
#include <net/json.h>

namespace edoc::romaneio {

namespace {

const char* const kRecurso = "Reclassificacao";

QString erroWebhook(const QString& motivo) { return QStringLiteral("Erro ao comunicar com o WebHooks \r") + motivo; }

// Prefers the database error's own message over what(), as this text ends up in the message that
// is raised.
QString texto(const std::exception& e) {
    if (auto* h = dynamic_cast<const hostdb::Error*>(&e)) return h->message();
    return QString::fromUtf8(e.what());
}

// Text that is not wholly a number gives 0: " 12 " becomes 12, while "12a" and an empty string
// become 0.
double numeroOuZero(const QString& t) {
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// The webhook's document of a shipment, composed before anything changes;
// null when nothing is to be sent.
net::Json documentoWebhook(hostdb::Session& s, integracao::TConexao& conexao, const QString& romaneio,
                           const QString& operacao) {
    try {
        // The resource is looked up only for a shipment that passes the first test; either one
        // failing returns a null document, which posta skips.
        if (!romaneioComReclassificacao(s, numeroOuZero(romaneio)) ||
            !conexao.RecursoHabilitado(QString::fromUtf8(integracao::kApiWebhooks), QString::fromUtf8(kRecurso)))
            return {};
        return integracao::TReclassificacao(s).Documento(romaneio, operacao, QStringLiteral("FAT"));
    } catch (const std::exception& e) {
        // Whatever fails while composing is raised again as one runtime_error with the webhook
        // prefix, so callers see a single form of message.
        throw std::runtime_error(erroWebhook(texto(e)).toStdString());
    }
}

void posta(hostdb::Session& s, integracao::TConexao& conexao, const net::Json& documento, const QString& romaneio,
           const QString& operacao) {
    // Nothing to send counts as success, and the undo goes on without the webhook.
    if (documento.is_null() || documento.empty()) return;
    const QString r = integracao::TReclassificacao(s).PostDocumento(conexao, documento, romaneio, operacao,
                                                                     QStringLiteral("N"));
    // An answer other than "OK" becomes an exception, which is what makes desfazerFaturamento roll
    // back.
    if (r != QLatin1String("OK")) throw std::runtime_error(erroWebhook(integracao::textoFalha(r)).toStdString());
}

}  // namespace

// Remembers the last situation other than "D" among documents that are not exempt. A later "D"
// does not reset it, so D, I, D still stops the undo. An empty selection leaves the initial "D"
// and is caught by its own message.
QString verificaSelecaoFaturamento(hostdb::Session& s, const std::vector<DocumentoFaturado>& documentos,
                                   AbaFaturamento aba) {
    QString lembrada = QStringLiteral("D");
    for (const DocumentoFaturado& d : documentos) {
        bool isento = false;
        try {
            // A null order number converts to 0, so the note is not exempt on this ground.
            isento = s.scalar(QStringLiteral("SELECT NS.SEQUENCIAL_PEDIDO_FATURADO FROM KARVO_MAT.NOTA_SAIDA NS "
                                             "JOIN KARVO_NFE.NOTA_FISCAL NF "
                                             "ON NF.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
                                             "WHERE NF.ID_NOTA_FISCAL = :id"),
                              {{QStringLiteral("id"), d.id_nota_fiscal}})
                         .toDouble() > 0;
        } catch (const std::exception&) {
            // A failed query grants no exemption, so the document's situation still decides.
            isento = false;
        }
        isento = isento || d.cte_importado_terceiro == 1 || d.reentrega == QLatin1String("Sim");
        if (!isento && d.situacao != QLatin1String("D")) lembrada = d.situacao;
    }
    if (documentos.empty())
        return aba == AbaFaturamento::MDFe  ? QString::fromUtf8("Selecione um MDFe para processeguir!")
               : aba == AbaFaturamento::CTe ? QString::fromUtf8("Selecione um CTe para prosseguir!")
                                            : QString::fromUtf8("Selecione uma nota para prosseguir!");
    if (lembrada != QLatin1String("D"))
        return aba == AbaFaturamento::MDFe
                   ? QString::fromUtf8("Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!")
               : aba == AbaFaturamento::CTe
                   ? QString::fromUtf8("Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!")
                   : QString::fromUtf8("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!");
    return {};
}

// Runs outside desfazerFaturamento and neither opens a transaction nor postpones the connection's
// log.
void enviarReclassificacaoWebhook(hostdb::Session& s, const QString& romaneio, const QString& operacao) {
    integracao::TConexao conexao(s);
    posta(s, conexao, documentoWebhook(s, conexao, romaneio, operacao), romaneio, operacao);
}

void desfazerFaturamento(hostdb::Session& s, const std::vector<NotaRomaneio>& notas) {
    for (const NotaRomaneio& n : notas) {
        if (!n.sel) continue;
        // Fixed notation without decimals: the default format would turn 1234567 into
        // "1.23457e+06".
        const QString romaneio = QString::number(n.sequencial_romaneio, 'f', 0);
        // The webhook's log rows wait until the note's transaction has ended.
        integracao::TConexao conexao(s);
        conexao.adiaLog(true);
        // Runs after the commit, or after the rollback in the catch below, so the log rows survive
        // a note that is undone. An exception leaving a destructor would end the program, hence
        // the catch inside.
        struct Log {
            integracao::TConexao& c;
            ~Log() {
                try {
                    c.gravaLogsAdiados();
                } catch (const std::exception&) {
                    // The integration log is a record of the exchange; it never undoes the note.
                }
            }
        } log{conexao};
        // A failure here leaves before begin, so there is nothing to roll back.
        const net::Json documento = documentoWebhook(s, conexao, romaneio, QStringLiteral("D"));
        s.begin();
        try {
            s.execute(QStringLiteral("BEGIN  KARVO_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, "
                                     ":sequencial_pedido); END;"),
                      {{QStringLiteral("seq_romaneio"), n.sequencial_romaneio},
                       {QStringLiteral("sequencial_pedido"), n.sequencial_pedido}});
            // Exact match: the control rows are touched only when the field holds "Não", and an
            // empty value leaves them alone.
            if (n.reentrega == QString::fromUtf8("Não") &&
                s.scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_VEN.CONTROLE_ICMSST_RETIDO "
                                        "WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"),
                         {{QStringLiteral("P_NOTA_SAIDA"), n.sequencial_nota_saida}})
                        .toLongLong() > 0) {
                restaurarControleICMSSTRetido(s, n.sequencial_nota_saida);
                excluirControleICMSSTRetido(s, n.sequencial_nota_saida);
            }
            // Still inside the transaction, so a refusal reaches the catch and takes back the
            // package's work and the ICMS-ST changes.
            posta(s, conexao, documento, romaneio, QStringLiteral("D"));
            s.commit();
        } catch (...) {
            // Ends this note's transaction only; the exception also leaves the loop, so the ticked
            // notes after it are not tried.
            s.rollback();
            throw;
        }
    }
}

}  // namespace edoc::romaneio
