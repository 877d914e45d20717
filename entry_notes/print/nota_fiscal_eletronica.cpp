/*
 * Runs the NF-e generator and shows its progress. The window passes itself to the generator as the
 * receiver of the stage calls, which light up the labels and move the gauge while gerarNFe waits
 * for the result. Afterwards it lists the notes that were not generated, closes itself and, if the
 * parameters ask for it, shows the conference print and offers to open the web emitter.
 */
#include "entry_notes/print/nota_fiscal_eletronica.h"

#include "entry_notes/print/danfe_conferencia.h"
#include "entry_notes/print/nfe_msg.h"

#include "framework/data_module/data_module_library.h"
#include "framework/routines/files.h"
#include "framework/routines/utilities.h"

#include <data/data.h>
#include <ui/services.h>

#include <QProgressBar>
#include <QVBoxLayout>

TF_NFe::TF_NFe(QWidget* owner) : TForm(owner) {
    setObjectName("F_NFe");
    setCaption(QString::fromUtf8(" Nota Fiscal Eletrônica"));
    auto* corpo = new QVBoxLayout(this);
    corpo->setContentsMargins(16, 12, 16, 12);
    auto label = [&](const char* nome, const char* texto) {
        auto* l = new TLabel(this);
        l->setObjectName(nome);
        l->setText(QString::fromUtf8(texto));
        corpo->addWidget(l);
        return l;
    };
    lblBuscandoNFs = label("lblBuscandoNFs", "Buscando dados da Nota Fiscal");
    lblMontandoNFe = label("lblMontandoNFe", "Montando estrutura do arquivo NFe");
    lblGravandoNFe = label("lblGravandoNFe", "Gravando arquivo NFe");
    GaugeProgressao = new QProgressBar(this);
    GaugeProgressao->setObjectName("GaugeProgressao");
    corpo->addWidget(GaugeProgressao);
    Relatorio = new TDanfeConferencia(this);
    resize(380, 130);
}

// Makes one stage bold and the others plain. repaint draws at once: the generator runs in this
// same call chain, so an ordinary update would wait for the event loop.
void TF_NFe::destaca(TLabel* label) {
    for (TLabel* l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe}) {
        QFont f = l->font();
        f.setBold(l == label);
        l->setFont(f);
    }
    label->setVisible(true);
    repaint();
}

void TF_NFe::buscando(int count) {
    // A range of 0 to 0 would turn QProgressBar into a busy indicator, hence the minimum of 1.
    GaugeProgressao->setRange(0, std::max(count, 1));
    GaugeProgressao->setValue(0);
    lblBuscandoNFs->setText(count > 1 ? "Buscando dados das Notas Fiscais" : "Buscando dados da Nota Fiscal");
    // Hidden first, so that each stage's label appears only when destaca reaches it.
    for (TLabel* l : {lblBuscandoNFs, lblMontandoNFe, lblGravandoNFe}) l->setVisible(false);
    destaca(lblBuscandoNFs);
}

void TF_NFe::montando() {
    setVisible(true);
    destaca(lblMontandoNFe);
}

// QProgressBar ignores a value outside its range, so steps beyond the count leave the gauge full.
void TF_NFe::passo() { GaugeProgressao->setValue(GaugeProgressao->value() + 1); }

void TF_NFe::gravando() { destaca(lblGravandoNFe); }

void TF_NFe::arquivoGerado(const QString& nome, const QString& pasta) {
    MessageDlg(QStringLiteral("Arquivo ") + nome + QStringLiteral(" gerado com sucesso!\rSalvo em: ") + pasta,
               mtInformation, mbOK);
}

void TF_NFe::gerarNFe(nfe::TNronf& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor) {
    nfe::GeradorNFe gerador(*DataModule_Library->Database1->Handle());
    gerador.removeAcentos = [](const QString& t) { return RemoveAcentos(t); };
    // The base EtapasNFe is private, so this conversion works only inside the class. The generator
    // is local and cannot outlive the window it points to.
    gerador.etapas = this;
    const nfe::ResultadoNFe r = gerador.gera(nronf, count, tpnf, nfini, funcaoEmissor);
    // Refused notes do not end the run; the conference print below may still follow for the
    // others.
    if (!r.naoGeradas.isEmpty()) {
        auto* msg = TForm::Create<TF_NFe_Msg>(this);
        msg->preencher_grid(r.naoGeradas);
        struct Libera {
            TF_NFe_Msg* f;
            ~Libera() { f->Free(); }
        } libera{msg};
        msg->ShowModal();
    }
    // Closed before the preview opens. The members are still used below, so the object has to stay
    // alive until the caller frees it.
    Close();
    // The order matters: Abre reopens the documents only when the first two conditions hold, and
    // its false means there is nothing to preview.
    if (funcaoEmissor == 1 && r.parametros.imprimeConferencia == 1 && Relatorio->Abre()) {
        PreviewConferencia(*Relatorio);
        if (r.parametros.tipoEmissor == 1 &&
            MessageDlg(QString::fromUtf8("NF-e(s) gerada(s) com sucesso!\rDeseja transmití-la(s)?"), mtConfirmation,
                       mbYesNo) == mrYes)
            transmite(r.parametros);
    }
    // Done after the preview and also when none was shown, so the next run does not start with
    // this run's documents.
    gerador.esvaziaConferencia();
}

void TF_NFe::transmite(const nfe::ParametrosNFe& p) {
    // An empty address is the sign that server and port do not make a usable one; both are shown
    // in the message.
    const QString endereco = nfe::EnderecoEmissorWeb(p);
    if (endereco.isEmpty()) {
        MessageDlg(QString::fromUtf8("O endereço do emissor de NF-e não está configurado corretamente (servidor \"%1\", "
                                     "porta \"%2\"). Verifique os parâmetros da NF-e da empresa.")
                       .arg(p.ip, p.porta),
                   mtError, mbOK);
        return;
    }
    if (!routines::shell().openUrl(endereco))
        MessageDlg(QString::fromUtf8("Não foi possível abrir a página do emissor de NF-e: ") + endereco, mtError, mbOK);
}
