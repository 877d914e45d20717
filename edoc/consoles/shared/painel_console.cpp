/*
 * Fills the log and failure panes, builds console queries and prints the commitment term. The term
 * needs a fixed order: find the document model, empty selection key 1, let the caller fill it,
 * read the shipments of those notes, print. Key 1 of KARVO.CLAUSULA_IN is the only link between
 * the caller's selection and the shipment query.
 */
#include "edoc/consoles/shared/painel_console.h"

#include "edoc/prints/document_print/imprime_documento.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextOption>

namespace edoc {

void imprimeTermoCompromisso(TQuery* parametrosVendas, const char* parametroEmpresa, TQuery* atual,
                             const std::function<void()>& selecionarNotas) {
    // An open query is used as it stands, so the company is set only when it has to be opened; a
    // caller that changes company must close it first.
    if (!parametrosVendas->Active()) {
        TField* empresa = atual ? atual->FindField(QStringLiteral("CODIGO_EMPRESA")) : nullptr;
        parametrosVendas->ParamByName(QLatin1String(parametroEmpresa))->setValue(empresa ? empresa->Value() : EmpresaAtual());
        parametrosVendas->Open();
    }
    const QVariant documento = parametrosVendas->IsEmpty()
                                   ? QVariant()
                                   : parametrosVendas->FieldByName(QStringLiteral("ID_DOCUMENTO_TERMO_COMPROMISSO"))->Value();
    if (documento.isNull()) {
        MessageDlg(QString::fromUtf8("É necessário parametrizar o documento referente ao Termo de Compromisso nos "
                                     "Parâmetros Comerciais aba Faturamento. Verifique!"),
                   mtWarning, mbOK);
        return;
    }
    // Cleared before the caller selects, or notes left under key 1 by an earlier selection would
    // be printed too.
    LimpaClausulaIn(1);
    selecionarNotas();
    auto q = routines::consulta({QStringLiteral("SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO SEQUENCIAL_ROMANEIO "),
                                 QStringLiteral("  FROM KARVO_MAT.NOTA_SAIDA NS "),
                                 QStringLiteral(" WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 1) ")});
    q->Open();
    QStringList romaneios;
    for (q->First(); !q->Eof(); q->Next())
        if (!q->Fields(0)->IsNull()) romaneios << q->Fields(0)->AsString();
    // One shipment number to a line, passed to the document as a single string parameter.
    const QString texto = romaneios.join(QStringLiteral("\r\n"));
    if (texto.isEmpty()) return;
    TF_ImprimeDocumento* f = TForm::Create<TF_ImprimeDocumento>(nullptr);
    // Frees the form on leaving the function, even when the printing throws.
    struct Libera {
        TF_ImprimeDocumento* f;
        ~Libera() { f->Free(); }
    } libera{f};
    TParams parametros;
    parametros.CreateParam(ftString, QStringLiteral("SEQUENCIAL_ROMANEIO"), ptInput)->setValue(texto);
    f->ImprimeDocumentoSemTela(documento.toDouble(), parametros, f->B_Visualiza);
}

bool temLinhas(TQuery* q) { return q && q->Active() && !q->IsEmpty(); }

void exibirLinhaLog(QTextEdit* log, const QString& texto, const QColor& cor) {
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(cor == clBlack ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(log->document());
    cursor.movePosition(QTextCursor::End);
    // An empty document already has one block, so the first line uses it and later lines start a
    // new one. The flag lives on the widget as a property, which keeps an empty first line counted
    // as a line.
    if (log->property("temLinha").toBool()) cursor.insertBlock();
    log->setProperty("temLinha", true);
    cursor.setBlockCharFormat(formato);
    cursor.insertText(texto, formato);
    log->setTextCursor(cursor);
    log->ensureCursorVisible();
    if (log->isVisible() && log->isEnabled()) log->setFocus();
    if (!texto.isEmpty() && RetornaConfiguracao("CODIGO_PAIS_EMPRESA").toInt() == 5860)
        MessageDlg(QString::fromUtf8("Ocorreu um erro ao tentar executar o processo solicitado. Segue abaixo o erro "
                                     "retornado.\r") +
                       texto,
                   mtWarning, mbOK);
    // Lets the pane repaint during a long operation while leaving clicks and keys queued, so no
    // button can start a second operation from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void mostrarTextoFalha(TMemo* memo, const QString& texto) {
    QFont f = memo->font();
    QString mostrado = texto;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    // A text of 99 characters still gets the large font; one of 100 gets the small one.
    if (texto.size() > 99) {
        f.setPointSize(8);
        f.setBold(false);
    } else {
        mostrado = QStringLiteral("\n\n") + texto;
        f.setPointSize(12);
        f.setBold(true);
        alinhamento = Qt::AlignHCenter;
    }
    memo->setFont(f);
    memo->document()->setDefaultTextOption(QTextOption(alinhamento));
    memo->setText(mostrado);
}

// The query is returned closed and without parameter values; the caller sets them and opens it.
TQuery* consultaConsole(QObject* dono, const char* nome, const char* sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName(QStringLiteral("Data_Base"));
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

}  // namespace edoc
