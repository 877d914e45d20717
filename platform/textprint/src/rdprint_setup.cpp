/*
 * Builds two modal windows in code: one that edits the output options, and one that previews pages
 * and can print them. For the set-up, the caller runs carrega, then ShowModal, then opcoes when
 * the result is mrOk; carrega must come first because it also stores the page count that opcoes
 * relies on. OK passes through valida before it ends the dialog, while Cancel closes without a
 * check. Combo and radio indexes stand for option values, so the order of their items is part of
 * the logic. The preview window needs one call, mostra, which returns when it closes.
 */
#include "textprint/rdprint_setup.h"

#include <report/page.h>
#include <report/preview_widget.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>

using textprint::Destino;
using textprint::Modelo;

namespace {

// The validator still lets the field be left empty, which toInt reads as 0, so code that reads it
// must handle both. It is a child of the edit and is deleted with it.
TEdit* numero(QWidget* pai, const char* nome, int largura = 60) {
    auto* e = new TEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setValidator(new QIntValidator(0, 9999, e));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFixedWidth(largura);
    return e;
}

TLabel* rotulo(QWidget* pai, const QString& texto) {
    auto* l = new TLabel(pai);
    l->setText(texto);
    return l;
}

}  // namespace

TF_RDprintSetup::TF_RDprintSetup(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_RDprintSetup"));
    setCaption(QString::fromUtf8("Configuração da Impressão"));
    auto* v = new QVBoxLayout(this);

    rgDestino = new TRadioGroup(this, QString::fromUtf8("Destino"));
    rgDestino->setObjectName(QStringLiteral("rgDestino"));
    // Same order as Destino: carrega and opcoes cast between the index and the enum, so a new
    // output must be added at the same place in both.
    rgDestino->setItems({QString::fromUtf8("Impressora"), QString::fromUtf8("Impressora matricial (fila)"),
                         QString::fromUtf8("Visualizar na tela"), QString::fromUtf8("Arquivo texto"),
                         QString::fromUtf8("Arquivo PDF")});
    v->addWidget(rgDestino);

    auto* g = new QGridLayout;
    int linha = 0;
    cbImpressora = new TComboBox(this);
    cbImpressora->setObjectName(QStringLiteral("cbImpressora"));
    // Index 0 is the default printer, kept as an empty name in the options; real names start at 1.
    QStringList impressoras{QString::fromUtf8("(Impressora padrão)")};
    impressoras << QPrinterInfo::availablePrinterNames();
    cbImpressora->setItems(impressoras);
    g->addWidget(rotulo(this, QString::fromUtf8("Impressora:")), linha, 0);
    g->addWidget(cbImpressora, linha++, 1, 1, 4);

    edtFila = new TEdit(this);
    edtFila->setObjectName(QStringLiteral("edtFila"));
    g->addWidget(rotulo(this, QString::fromUtf8("Fila:")), linha, 0);
    g->addWidget(edtFila, linha++, 1, 1, 4);

    cbModelo = new TComboBox(this);
    cbModelo->setObjectName(QStringLiteral("cbModelo"));
    cbModelo->setItems({QString::fromUtf8("ESC/P (Epson e compatíveis)"), QString::fromUtf8("Texto simples")});
    g->addWidget(rotulo(this, QString::fromUtf8("Modelo:")), linha, 0);
    g->addWidget(cbModelo, linha++, 1, 1, 4);

    edtDe = numero(this, "edtDe");
    edtAte = numero(this, "edtAte");
    lblPaginas = rotulo(this, QString());
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    g->addWidget(rotulo(this, QString::fromUtf8("Páginas de:")), linha, 0);
    g->addWidget(edtDe, linha, 1);
    g->addWidget(rotulo(this, QString::fromUtf8("até:")), linha, 2);
    g->addWidget(edtAte, linha, 3);
    g->addWidget(lblPaginas, linha++, 4);

    edtCopias = numero(this, "edtCopias");
    g->addWidget(rotulo(this, QString::fromUtf8("Cópias:")), linha, 0);
    g->addWidget(edtCopias, linha++, 1);

    edtArquivo = new TEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setMinimumWidth(280);
    btnArquivo = new TSpeedButton(this, QStringLiteral("..."));
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    auto* arq = new QHBoxLayout;
    arq->addWidget(edtArquivo, 1);
    arq->addWidget(btnArquivo);
    g->addWidget(rotulo(this, QString::fromUtf8("Arquivo:")), linha, 0);
    g->addLayout(arq, linha++, 1, 1, 4);
    g->setColumnStretch(4, 1);
    v->addLayout(g);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    // No ModalResult here, unlike B_Cancelar: B_OKClick sets it once the fields are valid.
    B_OK = new TButton(this, QString::fromUtf8("&OK"));
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_OK->setDefault(true);
    B_Cancelar = new TButton(this, QString::fromUtf8("&Cancelar"));
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));
    B_Cancelar->ModalResult = mrCancel;
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancelar);
    v->addLayout(botoes);

    rgDestino->OnClick = [this](QObject* s) { rgDestinoClick(s); };
    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    btnArquivo->OnClick = [this](QObject* s) { btnArquivoClick(s); };
    OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
    resize(470, 330);
}

void TF_RDprintSetup::carrega(const textprint::OpcoesSaida& o, int paginas) {
    paginas_ = paginas;
    rgDestino->setItemIndex(int(o.destino));
    // An empty name, or a printer no longer installed, is not found (-1) and falls back to the
    // default entry.
    const int i = cbImpressora->Items().indexOf(o.impressora);
    cbImpressora->setItemIndex(i > 0 ? i : 0);
    edtFila->setText(o.fila);
    cbModelo->setItemIndex(o.modelo == Modelo::EscP ? 0 : 1);
    edtDe->setText(QString::number(o.de > 0 ? o.de : 1));
    // A last page beyond this document is cut: 9 remembered for a 5-page document shows 5. A
    // stored 0 shows the full count.
    edtAte->setText(QString::number(o.ate > 0 ? std::min(o.ate, paginas) : paginas));
    edtCopias->setText(QString::number(std::max(1, o.copias)));
    edtArquivo->setText(o.arquivo);
    lblPaginas->setText(QString::fromUtf8("(%1 página(s))").arg(paginas));
    // Called directly so the enabled fields fit the loaded destination, whether or not
    // setItemIndex raises a click.
    rgDestinoClick(rgDestino);
}

// Inverse of carrega, and callable while the fields are still wrong: no destination reads as
// Impressora, and empty or zero copies as 1.
textprint::OpcoesSaida TF_RDprintSetup::opcoes() const {
    textprint::OpcoesSaida o;
    o.destino = Destino(std::max(0, rgDestino->ItemIndex()));
    o.impressora = cbImpressora->ItemIndex() > 0 ? cbImpressora->Text() : QString();
    o.fila = edtFila->text().trimmed();
    o.modelo = cbModelo->ItemIndex() == 1 ? Modelo::TextoSimples : Modelo::EscP;
    o.de = edtDe->text().toInt();
    o.ate = edtAte->text().toInt();
    // A range reaching the ends is stored as 0, so it fits the next document too: 1 to 5 of 5
    // becomes 0 and 0, and an 8-page document then opens with 1 to 8.
    if (o.de <= 1) o.de = 0;
    if (o.ate >= paginas_) o.ate = 0;
    o.copias = std::max(1, edtCopias->text().toInt());
    o.arquivo = edtArquivo->text().trimmed();
    return o;
}

// Enables just the fields the destination uses; range and copies have no effect on screen and file
// outputs.
void TF_RDprintSetup::rgDestinoClick(QObject*) {
    const Destino d = Destino(std::max(0, rgDestino->ItemIndex()));
    const bool impresso = d == Destino::Impressora || d == Destino::Fila;
    cbImpressora->setEnabled(d == Destino::Impressora);
    edtFila->setEnabled(d == Destino::Fila);
    cbModelo->setEnabled(d == Destino::Fila);
    for (QWidget* w : {static_cast<QWidget*>(edtDe), static_cast<QWidget*>(edtAte), static_cast<QWidget*>(edtCopias)})
        w->setEnabled(impresso);
    const bool arquivo = d == Destino::ArquivoTexto || d == Destino::ArquivoPdf;
    edtArquivo->setEnabled(arquivo);
    btnArquivo->setEnabled(arquivo);
}

void TF_RDprintSetup::btnArquivoClick(QObject*) {
    const bool pdf = Destino(rgDestino->ItemIndex()) == Destino::ArquivoPdf;
    ui::PromptRequest r;
    r.kind = ui::Prompt::SaveFile;
    r.caption = QString::fromUtf8("Salvar impressão como");
    r.value = edtArquivo->text();
    r.filter = pdf ? QStringLiteral("PDF (*.pdf)|*.pdf") : QStringLiteral("Texto (*.txt)|*.txt|Todos (*.*)|*.*");
    const ui::PromptAnswer a = ui::messages().ask(r);
    if (a.result == mrOk && !a.text.isEmpty()) edtArquivo->setText(a.text);
}

// Shows the first problem found. The page check reads the fields, not o: for 3 to 5 of 5 pages
// opcoes gives ate = 0, and 3 > 0 would refuse a good range. An empty last page means up to the
// end.
bool TF_RDprintSetup::valida() {
    const textprint::OpcoesSaida o = opcoes();
    QString erro;
    // Tested on the index itself, since opcoes has turned -1 into Impressora.
    if (rgDestino->ItemIndex() < 0)
        erro = QString::fromUtf8("Escolha o destino da impressão.");
    else if (o.destino == Destino::Fila && !textprint::filaValida(o.fila))
        erro = QString::fromUtf8("Informe o nome da fila da impressora matricial.");
    else if ((o.destino == Destino::ArquivoTexto || o.destino == Destino::ArquivoPdf) && o.arquivo.isEmpty())
        erro = QString::fromUtf8("Informe o nome do arquivo.");
    else if ((o.destino == Destino::Impressora || o.destino == Destino::Fila) &&
             (edtDe->text().toInt() > edtAte->text().toInt() && !edtAte->text().isEmpty()))
        erro = QString::fromUtf8("A página inicial é maior que a final.");
    if (erro.isEmpty()) return true;
    MessageDlg(erro, mtWarning, mbOK);
    return false;
}

void TF_RDprintSetup::B_OKClick(QObject*) {
    // When a check fails ModalResult stays unset, so the dialog remains open with the typed
    // values.
    if (valida()) ModalResult = mrOk;
}

// Lets every close through, so Cancel works even with invalid fields.
void TF_RDprintSetup::FormCloseQuery(QObject*, bool& CanClose) {
    CanClose = true;
}

TF_RDprintPreview::TF_RDprintPreview(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("F_RDprintPreview"));
    setCaption(QString::fromUtf8("Visualização"));
    auto* v = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    B_Sair = new TSpeedButton(this, QString::fromUtf8("&Sair"));
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    B_Imprime = new TSpeedButton(this, QString::fromUtf8("&Imprime"));
    B_Imprime->setObjectName(QStringLiteral("B_Imprime"));
    barra->addWidget(B_Sair);
    barra->addWidget(B_Imprime);
    barra->addStretch(1);
    v->addLayout(barra);
    ppViewer = new report::PreviewWidget(this);
    ppViewer->setObjectName(QStringLiteral("ppViewer"));
    v->addWidget(ppViewer, 1);
    B_Sair->OnClick = [this](QObject*) { Close(); };
    B_Imprime->OnClick = [this](QObject*) {
        // Made on the first print and reused by later prints from this window.
        if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ppViewer->print(*printer_);
    };
    resize(1000, 760);
}

// Defined here, where QPrinter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
TF_RDprintPreview::~TF_RDprintPreview() = default;

// Copies the layout into shared storage, so a temporary may be passed, and blocks until the window
// is closed.
void TF_RDprintPreview::mostra(const report::Layout& paginas) {
    ppViewer->setPages(std::make_shared<const report::Layout>(paginas));
    ppViewer->setZoomMode(report::PreviewWidget::ZoomMode::WholePage);
    ShowModal();
}
