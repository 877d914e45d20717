/*
 * Asks for an invoice number and lets the dialog be accepted only when it equals v_numero_nota,
 * which the opener sets beforehand. SpeedButton2Click rejects empty, non-numeric and different
 * input in that order, and reaches the base class's handler only on a match.
 */
#include "edoc/dialogs/valida_numero_nota.h"

#include "framework/forms/layout_helpers.h"

#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace edoc {

std::optional<double> numeroDigitado(const QString& texto) {
    QString t = texto.trimmed();
    // Comma and point both act as the decimal mark: "12,5" gives 12.5 and "1.234" gives 1.234, not
    // 1234. "1.234,5" ends up with two points and is refused.
    t.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace edoc

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(QWidget* owner) : TFilter5(owner) {
    setObjectName("F_eDocValidaNumeroNota");
    setCaption(QString::fromUtf8("Formulário de Confirmação"));
    auto* grupo = new TGroupBox(this, QString::fromUtf8("Informe o Número da Nota"));
    grupo->setObjectName("GroupBox1");
    auto* h = new QHBoxLayout(grupo);
    auto* rotulo = fw::label(grupo, "Label1", "Número");
    Edit1 = new TEdit(grupo);
    Edit1->setObjectName("Edit1");
    rotulo->setBuddy(Edit1);
    h->addWidget(rotulo);
    h->addWidget(Edit1, 1);
    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    v->addWidget(grupo);
    v->addStretch(1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    fw::captions(siLang_Filter5,
                 {{"F_eDocValidaNumeroNota", {"Formulário de Confirmação", "Formulario de Confirmación", "Confirmation"}},
                  {"GroupBox1", {"Informe o Número da Nota", "Informe el Número de la Nota", "Type the Invoice Number"}},
                  {"Label1", {"Número", "Número", "Number"}}});
    resize(340, 130);
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(QObject* Sender) {
    const QString texto = Edit1->Text();
    // Catches only a truly empty field; blanks alone pass and are refused below as not a number.
    if (texto.isEmpty()) {
        MessageDlg(QString::fromUtf8("É necessário informar o número da Nota!"), mtError, mbOK);
        Edit1->setFocus();
        Abort();
    }
    const std::optional<double> numero = edoc::numeroDigitado(texto);
    if (!numero) {
        Edit1->setFocus();
        throw std::runtime_error(
            QString::fromUtf8("'%1' não é um número válido.").arg(texto).toStdString());
    }
    // Compares values, not text, so leading zeros do not matter: "000123" matches 123.
    if (*numero != v_numero_nota) {
        MessageDlg(QString::fromUtf8("O Número de Documento informado (") + texto +
                       QString::fromUtf8(") não corresponde com a Sequencia correta de Numeração das Notas (") +
                       QString::number(v_numero_nota, 'g', 15) + QString::fromUtf8("). Por favor, verifique!"),
                   mtError, mbOK);
        Abort();
    }
    TFilter5::SpeedButton2Click(Sender);
}
