/*
 * Opens the slip printing form modally for one manual note or one shipment, and registers a demo
 * of the shipment mode. Both openers go through abre, which creates the form, sets the company,
 * lets the caller's function load the notes, shows the form and frees it.
 */
#include "receivables/slips_print/telas_impressao_boletos_registro.h"

#include "receivables/slips_print/nota_faturada_detalhe_impressao.h"

#include <ui/screens.h>

#include <QVariant>

namespace receivables::slips_print {

namespace {

template <class Abre>
void abre(QWidget* dono, double empresa, Abre&& abreNotas) {
    auto* f = TForm::Create<TF_Nota_Faturada_Detalhe_Impressao>(dono);
    // Frees the form on every way out, also when abreNotas or ShowModal throws.
    struct Libera {
        TF_Nota_Faturada_Detalhe_Impressao* f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->Empresa = empresa;
    // Empresa is already set while the notes load.
    abreNotas(*f);
    f->ShowModal();
}

}  // namespace

void AbreImpressaoNotaAvulsa(QWidget* dono, const QVariant& sequencialNotaSaida, double empresa) {
    abre(dono, empresa, [&](TF_Nota_Faturada_Detalhe_Impressao& f) { f.AbreNotaAvulsa(sequencialNotaSaida); });
}

void AbreImpressaoRomaneio(QWidget* dono, const QVariant& romaneio, double empresa) {
    abre(dono, empresa, [&](TF_Nota_Faturada_Detalhe_Impressao& f) { f.AbreRomaneio(romaneio); });
}

void registraTelas() {
    ui::registerScreen({"TF_Nota_Faturada_Detalhe_Impressao",
                        QString::fromUtf8("shipment mode on demo shipment 1720 (titles in banks 001, 104, 237, 341, 741)"),
                        [](QWidget* app) { AbreImpressaoRomaneio(app, 1720, 1); }});
}

}  // namespace receivables::slips_print
