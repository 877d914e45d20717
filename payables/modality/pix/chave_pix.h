#pragma once
// PIX keys of a modality row: the key field's length by key type, the
// keystrokes it accepts, and the test made when the key is left. No widgets.

#include <QChar>
#include <QString>

namespace payables::modalidade {

// Key types as stored in TIPO_CHAVE.
inline const QString kChaveTelefone = QStringLiteral("01");
inline const QString kChaveEmail = QStringLiteral("02");
inline const QString kChaveCpfCnpj = QStringLiteral("03");
inline const QString kChaveAleatoria = QStringLiteral("04");
inline const QString kChaveDadosBancarios = QStringLiteral("05");

// The key field's maximum length for a key type (40 for any other).
int ComprimentoChavePix(const QString& tipo);

// One keystroke (`tecla`; '\b' is Backspace) typed into a key holding `texto`:
// false when the keystroke is discarded. A telephone key holding a single
// digit becomes "+55" and that digit first, so `texto` may change.
bool TeclaChavePix(const QString& tipo, QString& texto, QChar tecla);

// The key typed as the field applies it: the keystroke rule, then the length.
QString DigitaChavePix(const QString& tipo, const QString& texto, const QString& teclas);

// The test made when a key is left: the error shown, empty when it passes.
// An empty key always passes here.
QString TestaChavePix(const QString& tipo, const QString& chave);

// The key as stored: upper case.
QString FormataChavePix(const QString& chave);

// Whether the Banrisul account fields are locked by the key-type choice
// (an item 0 to 3 chosen while the choice is enabled).
bool TravaContaBanrisul(bool habilitado, int item);

}  // namespace payables::modalidade
