#pragma once
// The laser slip of one title of "Detalhe Nota Faturada": the field map onto
// the slip component, the bank and invoicing-mode rules, the placeholders of
// the slip observation, and the collection-account component's account and
// document for accounts flagged for it. No widgets.

#include "receivables/slips/gb_titulo.h"
#include "receivables/slips/registro_boleto.h"
#include "receivables/slips_engine/cobrebemx.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

namespace hostdb {
class Session;
}

namespace receivables::slips_print {

using receivables::slips::Registro;

// A check that stops the run; the screen shows the text as an error.
class RecusaBoleto : public std::runtime_error {
public:
    explicit RecusaBoleto(const QString& texto) : std::runtime_error(texto.toStdString()) {}
    QString texto() const { return QString::fromStdString(what()); }
};

// What the run knows of the title being printed.
struct ContextoLaser {
    QString Metodo_Faturamento, Calculo_Mora, Calculo_Multa;
    QString NumeroBoletoTitulo;
    double sequencial_conta = 0;  // the account whose observation is used
    Registro DadosCedente, AgenciaBoleto, Parametros, ParametrosFinanceiro;
    bool TemParametrosFinanceiro = false;
};

// The slip observation of the account when it holds more than blanks and
// line breaks, else of the bank; nothing when neither has one.
std::optional<QString> ObservacaoBanco(hostdb::Session& s, const QVariant& banco, double sequencialConta);

// The observation's markers replaced from the title's row, in order; a
// failing marker leaves the text as it stood.
QString SubstituiMarcadores(hostdb::Session& s, const QString& texto, const Registro& linha);

// Fills the slip component for the row. Properties a title does not set keep
// the previous title's value, except the guarantor, the beneficiary's address
// and registration and the contract fields, cleared first.
void PreencheBoletoLaser(hostdb::Session& s, receivables::slips::TgbTitulo& b, const Registro& linha,
                         const ContextoLaser& ctx);

// The bank's receipt template, empty when it has none.
QString HTMLBoletoCobreBemX(hostdb::Session& s, const QVariant& banco);

// The account of the collection-account component; returns the logo path.
// RecusaBoleto without an image folder.
QString ConfiguraContaCobreBemX(receivables::slips::TCobreBemXContaCorrente& c, const Registro& linha,
                                const ContextoLaser& ctx, const QString& arquivoConfiguracao);
// The single document of the title; RecusaBoleto for an empty or zero
// our-number, std::invalid_argument for one that is not a number.
void PreencheDocumentoCobreBemX(hostdb::Session& s, receivables::slips::TCobreBemXContaCorrente& c,
                                const Registro& linha, const ContextoLaser& ctx);

}  // namespace receivables::slips_print
