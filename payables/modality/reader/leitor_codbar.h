#pragma once
// The serial bar-code reader of the modality form: which field a reading
// fills, the lamps beside the bar-code fields and their captions. No widgets.

#include <QList>
#include <QString>

namespace payables::modalidade {

// The bar-code field a reading goes to for the row's paying bank, launch form
// and Bradesco layout; empty for a bank without a reader target.
QString AlvoLeitor(int bancoModalidade, const QString& modalidade, const QString& leiautePagfor);

// The message for a reading with no target.
QString MensagemSemAlvoLeitor();

// A reading as the form uses it: blanks removed on both sides.
QString TextoLeitura(const QString& pacote);

// A lamp, the label beside it and the bar-code field they stand by.
struct LampadaLeitor {
    const char* lampada;
    const char* rotulo;
    const char* entrada;
};
const QList<LampadaLeitor>& LampadasLeitor();

// The label's caption for a lamp lit (port open) or not.
QString LegendaLampada(bool acesa);

}  // namespace payables::modalidade
