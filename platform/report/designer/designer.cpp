/*
 * Runs the window that edits a report template held by an outside TemplateEditor, which stays the
 * only copy of the data: the widgets just show it and write back to it. An edit goes through
 * applyProperties into the editor, after which the tree is rebuilt, the selection restored and the
 * preview laid out again. Adding, deleting, importing an image and loading a file end in the same
 * sequence. The selection is a band key plus an element index, and the tree must be rebuilt before
 * select looks for its item. The filling_ flag marks the times when the code itself fills widgets,
 * so that their signals are not taken for user edits.
 */
#include "designer/designer.h"

#include <report/preview_widget.h>
#include <report/template.h>

#include <ui/dialogs.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QBuffer>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

// Both values sit on the tree items in column 0: the band key, and the element's index within that
// band or -1 on the band's own item. itemOf and the currentItemChanged handler find their way by
// these, not by the captions.
constexpr int kBandRole = Qt::UserRole;
constexpr int kElementRole = Qt::UserRole + 1;

// One decimal and a decimal comma, so 12.5 is shown as "12,5". mmValue reads that form back.
QString mmText(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 1); }

// A number typed with either decimal mark; `fallback` when it is none.
double mmValue(const TEdit* e, double fallback) {
    // "12,5" becomes "12.5" and gives 12.5, while "abc" or an empty edit gives the fallback.
    // Callers pass the value stored in the template, so unreadable input keeps what was there.
    QString t = e->Text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : fallback;
}

QString kindCaption(const QString& kind) {
    if (kind == QLatin1String("label")) return QStringLiteral("Rótulo");
    if (kind == QLatin1String("field")) return QStringLiteral("Campo");
    if (kind == QLatin1String("line")) return QStringLiteral("Linha");
    if (kind == QLatin1String("image")) return QStringLiteral("Imagem");
    // kept as read, not edited here
    if (kind == QLatin1String("memo")) return QStringLiteral("Memorando");
    if (kind == QLatin1String("rectangle")) return QStringLiteral("Retângulo");
    if (kind == QLatin1String("ellipse")) return QStringLiteral("Elipse");
    if (kind == QLatin1String("system")) return QStringLiteral("Campo de sistema");
    if (kind == QLatin1String("variable")) return QStringLiteral("Variável");
    if (kind == QLatin1String("subreport")) return QStringLiteral("Sub-relatório");
    // A kind not listed above is shown under its raw name, so its elements still get a caption in
    // the tree.
    return kind;
}

// The kinds whose properties may be changed. showSelection uses this to enable the edits and
// applyProperties to decide whether to write, so both follow the same list.
bool editable(const QString& kind) {
    return kind == QLatin1String("label") || kind == QLatin1String("field") || kind == QLatin1String("line") ||
           kind == QLatin1String("image");
}

// The parent given here owns the button, as Qt does for child widgets, so nothing in this class
// deletes it.
TSpeedButton* botao(QWidget* pai, const char* nome, const QString& texto) {
    auto* b = new TSpeedButton(pai, texto);
    b->setObjectName(QLatin1String(nome));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// `largura` is a maximum width in pixels; 0 sets no limit, which the name, text and format edits
// use to take the full width of the form.
TEdit* edit(QWidget* pai, const char* nome, int largura = 60) {
    auto* e = new TEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (largura) e->setMaximumWidth(largura);
    return e;
}

}  // namespace

// The editor is kept by reference and must outlive the window. The DataPipeline pointers inside
// `pipelines` are not owned either and are handed out again at each preview refresh, so they have
// to stay valid just as long.
Designer::Designer(QWidget* owner, TemplateEditor& editor, std::vector<DesignerPipeline> pipelines)
    : TForm(owner), editor_(editor), pipelines_(std::move(pipelines)) {
    setObjectName(QStringLiteral("RB_Designer"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    Panel_ToolBar = new TPanel(this);
    Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    auto* barra = new QHBoxLayout(Panel_ToolBar);
    barra->setContentsMargins(4, 4, 4, 4);
    B_Rotulo = botao(Panel_ToolBar, "B_Rotulo", QStringLiteral("Rótulo"));
    B_Campo = botao(Panel_ToolBar, "B_Campo", QStringLiteral("Campo"));
    B_Linha = botao(Panel_ToolBar, "B_Linha", QStringLiteral("Linha"));
    B_Imagem = botao(Panel_ToolBar, "B_Imagem", QStringLiteral("Imagem..."));
    B_Excluir = botao(Panel_ToolBar, "B_Excluir", QStringLiteral("Excluir"));
    B_AbrirArquivo = botao(Panel_ToolBar, "B_AbrirArquivo", QStringLiteral("Abrir arquivo..."));
    B_SalvarArquivo = botao(Panel_ToolBar, "B_SalvarArquivo", QStringLiteral("Salvar em arquivo..."));
    B_Fechar = botao(Panel_ToolBar, "B_Fechar", QStringLiteral("Fechar"));
    for (TSpeedButton* b : {B_Rotulo, B_Campo, B_Linha, B_Imagem, B_Excluir}) barra->addWidget(b);
    barra->addSpacing(16);
    barra->addWidget(B_AbrirArquivo);
    barra->addWidget(B_SalvarArquivo);
    barra->addStretch(1);
    barra->addWidget(B_Fechar);
    raiz->addWidget(Panel_ToolBar);

    auto* divisor = new QSplitter(Qt::Horizontal, this);
    raiz->addWidget(divisor, 1);

    tvBandas = new QTreeWidget(divisor);
    tvBandas->setObjectName(QStringLiteral("tvBandas"));
    tvBandas->setHeaderLabels({QStringLiteral("Bandas e elementos")});
    tvBandas->setMinimumWidth(200);

    auto* propriedades = new QWidget(divisor);
    auto* coluna = new QVBoxLayout(propriedades);
    auto* pagina = new QGroupBox(QStringLiteral("Página (mm)"), propriedades);
    auto* fp = new QFormLayout(pagina);
    edLargura = edit(pagina, "edLargura");
    edAltura = edit(pagina, "edAltura");
    edMargemEsquerda = edit(pagina, "edMargemEsquerda");
    edMargemSuperior = edit(pagina, "edMargemSuperior");
    edMargemDireita = edit(pagina, "edMargemDireita");
    edMargemInferior = edit(pagina, "edMargemInferior");
    cbFonteDados = new TComboBox(pagina);
    cbFonteDados->setObjectName(QStringLiteral("cbFonteDados"));
    fp->addRow(QStringLiteral("Largura"), edLargura);
    fp->addRow(QStringLiteral("Altura"), edAltura);
    auto* margens = new QHBoxLayout;
    for (TEdit* e : {edMargemEsquerda, edMargemSuperior, edMargemDireita, edMargemInferior}) margens->addWidget(e);
    fp->addRow(QStringLiteral("Margens (esq., sup., dir., inf.)"), margens);
    fp->addRow(QStringLiteral("Dados do detalhe"), cbFonteDados);
    coluna->addWidget(pagina);

    auto* banda = new QGroupBox(QStringLiteral("Banda"), propriedades);
    auto* fb = new QFormLayout(banda);
    edAlturaBanda = edit(banda, "edAlturaBanda");
    fb->addRow(QStringLiteral("Altura (mm)"), edAlturaBanda);
    coluna->addWidget(banda);

    auto* elemento = new QGroupBox(QStringLiteral("Elemento"), propriedades);
    auto* fe = new QFormLayout(elemento);
    lblTipo = new TLabel(elemento);
    lblTipo->setObjectName(QStringLiteral("lblTipo"));
    edNome = edit(elemento, "edNome", 0);
    edX = edit(elemento, "edX");
    edY = edit(elemento, "edY");
    edLarguraElemento = edit(elemento, "edLarguraElemento");
    edAlturaElemento = edit(elemento, "edAlturaElemento");
    edTexto = edit(elemento, "edTexto", 0);
    edFormato = edit(elemento, "edFormato", 0);
    cbPipeline = new TComboBox(elemento);
    cbPipeline->setObjectName(QStringLiteral("cbPipeline"));
    cbCampo = new TComboBox(elemento, csDropDown);
    cbCampo->setObjectName(QStringLiteral("cbCampo"));
    cbAlinhamento = new TComboBox(elemento);
    cbAlinhamento->setObjectName(QStringLiteral("cbAlinhamento"));
    cbAlinhamento->setItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
    chkNegrito = new TCheckBox(elemento, QStringLiteral("Negrito"));
    chkNegrito->setObjectName(QStringLiteral("chkNegrito"));
    fe->addRow(QStringLiteral("Tipo"), lblTipo);
    fe->addRow(QStringLiteral("Nome"), edNome);
    auto* posicao = new QHBoxLayout;
    for (TEdit* e : {edX, edY, edLarguraElemento, edAlturaElemento}) posicao->addWidget(e);
    fe->addRow(QStringLiteral("X, Y, largura, altura (mm)"), posicao);
    fe->addRow(QStringLiteral("Texto"), edTexto);
    fe->addRow(QStringLiteral("Dados"), cbPipeline);
    fe->addRow(QStringLiteral("Campo"), cbCampo);
    fe->addRow(QStringLiteral("Formato"), edFormato);
    fe->addRow(QStringLiteral("Alinhamento"), cbAlinhamento);
    fe->addRow(QString(), chkNegrito);
    coluna->addWidget(elemento);
    B_Aplicar = botao(propriedades, "B_Aplicar", QStringLiteral("Aplicar"));
    coluna->addWidget(B_Aplicar, 0, Qt::AlignRight);
    coluna->addStretch(1);

    auto* direita = new QWidget(divisor);
    auto* cd = new QVBoxLayout(direita);
    cd->setContentsMargins(0, 0, 0, 0);
    lblErroPreview = new TLabel(direita);
    lblErroPreview->setObjectName(QStringLiteral("lblErroPreview"));
    lblErroPreview->setFontColor(Qt::red);
    lblErroPreview->setWordWrap(true);
    lblErroPreview->hide();
    Preview = new PreviewWidget(direita);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setZoomMode(PreviewWidget::ZoomMode::WholePage);
    cd->addWidget(lblErroPreview);
    cd->addWidget(Preview, 1);
    // The splitter numbers its panes in the order they were created: tree, properties, preview.
    // Only the third gets a stretch factor, so extra width goes to the preview.
    divisor->setStretchFactor(0, 0);
    divisor->setStretchFactor(1, 0);
    divisor->setStretchFactor(2, 1);

    // The blank first entry lets an element name no pipeline of its own. fillFields and the tree
    // captions then fall back on the template's pipeline.
    QStringList nomes{QString()};
    for (const DesignerPipeline& p : pipelines_) nomes << p.name;
    cbFonteDados->setItems(nomes);
    cbPipeline->setItems(nomes);

    B_Rotulo->OnClick = [this](QObject*) { addElement(QStringLiteral("label")); };
    B_Campo->OnClick = [this](QObject*) { addElement(QStringLiteral("field")); };
    B_Linha->OnClick = [this](QObject*) { addElement(QStringLiteral("line")); };
    B_Imagem->OnClick = [this](QObject* s) { B_ImagemClick(s); };
    B_Excluir->OnClick = [this](QObject*) { deleteSelected(); };
    B_AbrirArquivo->OnClick = [this](QObject* s) { B_AbrirArquivoClick(s); };
    B_SalvarArquivo->OnClick = [this](QObject* s) { B_SalvarArquivoClick(s); };
    B_Fechar->OnClick = [this](QObject*) { Close(); };
    B_Aplicar->OnClick = [this](QObject*) { applyProperties(); };
    // editingFinished comes on Enter or when the edit loses focus, not on each key, so a
    // half-typed number is not applied. setText does not emit it.
    for (TEdit* e : {edLargura, edAltura, edMargemEsquerda, edMargemSuperior, edMargemDireita, edMargemInferior,
                     edAlturaBanda, edNome, edX, edY, edLarguraElemento, edAlturaElemento, edTexto, edFormato})
        connect(e, &QLineEdit::editingFinished, this, [this] { ui::guarded(this, [this] { applyProperties(); }); });
    // The column list is refreshed first because it depends on the pipeline just chosen. The
    // column text itself is kept, so applyProperties stores the new pipeline together with the old
    // column until another one is picked.
    cbPipeline->OnChange = [this](QObject*) {
        fillFields();
        applyProperties();
    };
    for (TComboBox* c : {cbFonteDados, cbCampo, cbAlinhamento}) c->OnChange = [this](QObject*) { applyProperties(); };
    chkNegrito->OnClick = [this](QObject*) { applyProperties(); };
    // The item is null when the tree loses its current item, as when it is cleared. The flag stops
    // changes made by buildTree and select from coming back here as a user's choice.
    connect(tvBandas, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item || filling_) return;
        ui::guarded(this, [&] { select(item->data(0, kBandRole).toString(), item->data(0, kElementRole).toInt()); });
    });

    setAllowSaveToFile(true);
    resize(1100, 720);
    // select needs the tree items to exist, and the preview comes last, once the widgets show the
    // template.
    buildTree();
    showPage();
    select(QStringLiteral("detail"));
    refreshPreview();
}

Designer::~Designer() = default;

void Designer::setAllowSaveToFile(bool allow) { B_SalvarArquivo->setVisible(allow); }

// Finds the tree item for a band or one of its elements. An index past the last child gives the
// band's item, and an unknown band gives null. It relies on buildTree adding the children in
// element order, so that child position and element index are the same.
QTreeWidgetItem* Designer::itemOf(const QString& band, int element) const {
    for (int i = 0; i < tvBandas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* b = tvBandas->topLevelItem(i);
        if (b->data(0, kBandRole).toString() != band) continue;
        if (element < 0) return b;
        return element < b->childCount() ? b->child(element) : b;
    }
    return nullptr;
}

// Recreates all the items from the editor. The old ones are deleted, so no QTreeWidgetItem pointer
// may be kept across this call, and the current item is lost. band_ and element_ are not touched;
// callers follow up with select.
void Designer::buildTree() {
    filling_ = true;
    tvBandas->clear();
    for (const QString& key : TemplateEditor::bandKeys()) {
        auto* b = new QTreeWidgetItem(tvBandas, {QStringLiteral("%1 (%2 mm)").arg(TemplateEditor::bandCaption(key),
                                                                               mmText(editor_.bandHeight(key)))});
        b->setData(0, kBandRole, key);
        b->setData(0, kElementRole, -1);
        for (int i = 0; i < editor_.elementCount(key); ++i) {
            const ElementData e = editor_.element(key, i);
            QString texto = kindCaption(e.kind) + QStringLiteral(" ") + e.name;
            // A field without its own pipeline is shown with the template's: with "clientes" there
            // and column "nome", the caption ends in "[clientes.nome]". The two-argument arg fills
            // both places in one pass, so a "%2" inside a pipeline name is left alone.
            if (e.kind == QLatin1String("field")) texto += QStringLiteral(" [%1.%2]").arg(e.pipeline.isEmpty() ? editor_.pipeline() : e.pipeline, e.field);
            else if (e.kind == QLatin1String("label")) texto += QStringLiteral(" \"%1\"").arg(e.text);
            auto* item = new QTreeWidgetItem(b, {texto});
            item->setData(0, kBandRole, key);
            item->setData(0, kElementRole, i);
        }
        b->setExpanded(true);
    }
    filling_ = false;
}

// Called when the window opens and after a file is loaded, the two times the whole template is new
// to the widgets.
void Designer::showPage() {
    filling_ = true;
    const PageSetup p = editor_.page();
    edLargura->setText(mmText(p.width));
    edAltura->setText(mmText(p.height));
    edMargemEsquerda->setText(mmText(p.leftMargin));
    edMargemSuperior->setText(mmText(p.topMargin));
    edMargemDireita->setText(mmText(p.rightMargin));
    edMargemInferior->setText(mmText(p.bottomMargin));
    // A template may name a pipeline the caller did not offer. It is added to the list before the
    // text is set, so the name can be shown and read back by applyProperties.
    const int i = cbFonteDados->Items().indexOf(editor_.pipeline());
    if (i < 0 && !editor_.pipeline().isEmpty()) cbFonteDados->addItem(editor_.pipeline());
    cbFonteDados->setText(editor_.pipeline());
    filling_ = false;
}

void Designer::fillFields() {
    // showSelection calls this in the middle of its own filling. Restoring the earlier value
    // instead of setting false keeps the flag up for the rest of that caller's work.
    const bool antes = filling_;
    filling_ = true;
    const QString atual = cbCampo->Text();
    QString nome = cbPipeline->Text();
    // An element with no pipeline takes its columns from the template's pipeline, so the list
    // offers those.
    if (nome.isEmpty()) nome = editor_.pipeline();
    QStringList campos;
    // Names are compared without regard to case, as in refreshPreview. With no match the list
    // stays empty.
    for (const DesignerPipeline& p : pipelines_)
        if (p.name.compare(nome, Qt::CaseInsensitive) == 0) campos = p.fields;
    cbCampo->setItems(campos);
    // Puts back the text from before the list was replaced, even if the new pipeline has no such
    // column.
    cbCampo->setText(atual);
    filling_ = antes;
}

// Makes the band and element current, then brings the tree and property edits in line. It may be
// given an index that no longer exists.
void Designer::select(const QString& band, int element) {
    band_ = band;
    // With three elements, 0 to 2 are kept, while 3 or -1 selects the band itself. element_ is
    // therefore either -1 or a valid index at this point, which the code that uses it counts on.
    element_ = element >= 0 && element < editor_.elementCount(band) ? element : -1;
    if (QTreeWidgetItem* item = itemOf(band_, element_)) {
        // Setting the current item emits currentItemChanged, whose handler would call select again
        // without this flag.
        filling_ = true;
        tvBandas->setCurrentItem(item);
        filling_ = false;
    }
    showSelection();
}

// Fills the band and element edits from the editor. Since applyProperties ends here by way of
// select, an entry that could not be read, such as "abc" in a position, is replaced by the stored
// value.
void Designer::showSelection() {
    filling_ = true;
    edAlturaBanda->setText(mmText(editor_.bandHeight(band_)));
    const bool temElemento = element_ >= 0;
    // Stays at its defaults when only a band is selected, which empties the name, text and format
    // below.
    ElementData e;
    if (temElemento) e = editor_.element(band_, element_);
    // Kinds such as "memo" or "rectangle" show their values with the edits disabled. They can
    // still be deleted, as B_Excluir asks only for a selected element.
    const bool podeEditar = temElemento && editable(e.kind);
    for (QWidget* w : std::initializer_list<QWidget*>{edNome, edX, edY, edLarguraElemento, edAlturaElemento, edTexto, edFormato,
                                                      cbPipeline, cbCampo, cbAlinhamento, chkNegrito})
        w->setEnabled(podeEditar);
    B_Excluir->setEnabled(temElemento);
    lblTipo->setCaption(temElemento ? kindCaption(e.kind) : QString());
    edNome->setText(e.name);
    edX->setText(temElemento ? mmText(e.x) : QString());
    edY->setText(temElemento ? mmText(e.y) : QString());
    edLarguraElemento->setText(temElemento ? mmText(e.width) : QString());
    edAlturaElemento->setText(temElemento ? mmText(e.height) : QString());
    edTexto->setText(e.text);
    edFormato->setText(e.format);
    if (!e.pipeline.isEmpty() && !cbPipeline->Items().contains(e.pipeline)) cbPipeline->addItem(e.pipeline);
    // The pipeline has to be set before fillFields, which reads it to choose the columns. The
    // element's column comes after, because fillFields puts back the text of the previous
    // selection.
    cbPipeline->setText(e.pipeline);
    fillFields();
    cbCampo->setText(e.field);
    // An alignment other than "center" or "right" shows as the first entry. applyProperties stores
    // that entry as an empty string.
    cbAlinhamento->setItemIndex(e.align == QLatin1String("center") ? 1 : e.align == QLatin1String("right") ? 2 : 0);
    chkNegrito->setChecked(e.bold);
    // Narrows the general enabling done above, so it must come after that loop: the data boxes
    // serve fields and images, the text edit serves labels.
    const bool dados = e.kind == QLatin1String("field") || e.kind == QLatin1String("image");
    cbPipeline->setEnabled(podeEditar && dados);
    cbCampo->setEnabled(podeEditar && dados);
    edTexto->setEnabled(podeEditar && e.kind == QLatin1String("label"));
    filling_ = false;
}

// Returns the new element's index, which B_ImagemClick uses to complete the element it has just
// added.
int Designer::addElement(const QString& kind) {
    ElementData e;
    e.kind = kind;
    // Starting sizes in mm: a line is 50 by 0, an image 40 by 20, a label or field 40 by 5.
    e.width = kind == QLatin1String("line") ? 50 : 40;
    e.height = kind == QLatin1String("line") ? 0 : 5;
    if (kind == QLatin1String("image")) e.height = 20;
    if (kind == QLatin1String("label")) e.text = QStringLiteral("Texto");
    // Grows a band too low for the element, to 10 mm or more. A label (5 mm) turns a 3 mm band
    // into 10 mm and leaves a 6 mm band as it is; an image turns a 10 mm band into 20 mm.
    if (editor_.bandHeight(band_) < e.height) editor_.setBandHeight(band_, std::max(e.height, 10.0));
    const int i = editor_.addElement(band_, e);
    buildTree();
    select(band_, i);
    refreshPreview();
    return i;
}

// Reads back the page, band and element edits together, whichever of them changed, with the stored
// value as fallback for each number. The edits must therefore already show the current selection
// when this runs.
void Designer::applyProperties() {
    // A widget being filled by code may hold a mix of old and new values, and writing those would
    // damage the template.
    if (filling_) return;
    PageSetup p = editor_.page();
    const PageSetup antes = p;
    p.width = mmValue(edLargura, p.width);
    p.height = mmValue(edAltura, p.height);
    p.leftMargin = mmValue(edMargemEsquerda, p.leftMargin);
    p.topMargin = mmValue(edMargemSuperior, p.topMargin);
    p.rightMargin = mmValue(edMargemDireita, p.rightMargin);
    p.bottomMargin = mmValue(edMargemInferior, p.bottomMargin);
    // setPage takes the whole page at once, and is called only if at least one of the six values
    // differs from the stored one.
    if (p.width != antes.width || p.height != antes.height || p.leftMargin != antes.leftMargin ||
        p.topMargin != antes.topMargin || p.rightMargin != antes.rightMargin || p.bottomMargin != antes.bottomMargin)
        editor_.setPage(p);
    if (cbFonteDados->Text() != editor_.pipeline()) editor_.setPipeline(cbFonteDados->Text());
    const double altura = mmValue(edAlturaBanda, editor_.bandHeight(band_));
    if (altura != editor_.bandHeight(band_)) editor_.setBandHeight(band_, altura);
    if (element_ >= 0) {
        ElementData e = editor_.element(band_, element_);
        if (editable(e.kind)) {
            ElementData n = e;
            // A blank name is ignored and the element keeps the one it has.
            if (!edNome->Text().trimmed().isEmpty()) n.name = edNome->Text().trimmed();
            n.x = mmValue(edX, e.x);
            n.y = mmValue(edY, e.y);
            // Sizes are held at zero or above, so "-3" gives 0. The position has no such limit.
            n.width = std::max(0.0, mmValue(edLarguraElemento, e.width));
            n.height = std::max(0.0, mmValue(edAlturaElemento, e.height));
            // Text, pipeline and column are read only for the kinds that use them. Other kinds
            // keep what the template held in those members.
            if (n.kind == QLatin1String("label")) n.text = edTexto->Text();
            if (n.kind == QLatin1String("field") || n.kind == QLatin1String("image")) {
                n.pipeline = cbPipeline->Text();
                n.field = cbCampo->Text().trimmed();
            }
            n.format = edFormato->Text();
            const int a = cbAlinhamento->ItemIndex();
            n.align = a == 1 ? QStringLiteral("center") : a == 2 ? QStringLiteral("right") : QString();
            n.bold = chkNegrito->Checked();
            const bool mudou = n.name != e.name || n.x != e.x || n.y != e.y || n.width != e.width ||
                               n.height != e.height || n.text != e.text || n.pipeline != e.pipeline ||
                               n.field != e.field || n.format != e.format || n.align != e.align || n.bold != e.bold;
            if (mudou) editor_.setElement(band_, element_, n);
        }
    }
    const QString b = band_;
    const int el = element_;
    // The tree captions contain the band height and the element's name, text and column, so they
    // are renewed after an edit. The index is still good, as nothing was added or removed.
    buildTree();
    select(b, el);
    refreshPreview();
}

// Does nothing while only a band is selected. The tree must be rebuilt afterwards, since its items
// carry element indexes from before the removal; the selection then goes to the band.
void Designer::deleteSelected() {
    if (element_ < 0) return;
    editor_.removeElement(band_, element_);
    buildTree();
    select(band_);
    refreshPreview();
}

// Loads the template into a new Document from the same JSON that saveToFile writes, so the preview
// shows what a saved file would hold. A failure does not leave this method as a std::exception: it
// ends up in previewError_ and the red label.
void Designer::refreshPreview() {
    previewError_.clear();
    try {
        Document d;
        // Resolves each pipeline name found in the template to the caller's data. A name not on
        // offer gives null.
        loadTemplate(d, editor_.toJson(), [this](const QString& nome) -> DataPipeline* {
            for (const DesignerPipeline& p : pipelines_)
                if (p.name.compare(nome, Qt::CaseInsensitive) == 0) return p.pipeline;
            return nullptr;
        });
        Preview->setPages(std::make_shared<const Layout>(d.layOut()));
    } catch (const std::exception& e) {
        previewError_ = QString::fromUtf8(e.what());
        // Puts an empty layout in place of the last good pages, which would no longer match the
        // template beside the error message.
        Preview->setPages(std::make_shared<const Layout>());
    }
    lblErroPreview->setCaption(previewError_);
    lblErroPreview->setVisible(!previewError_.isEmpty());
}

bool Designer::saveToFile(const QString& fileName) {
    QFile f(fileName);
    // The conditions run in order and stop at the first failure. The explicit flush matters
    // because QFile buffers its writes: a full disk may show up only there, and would otherwise go
    // unreported when the file closes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(editor_.toJson()) < 0 || !f.flush()) {
        MessageDlg(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(fileName, f.errorString()), mtError, mbOK);
        return false;
    }
    return true;
}

// Replaces the editor's template with the file's content. If the file cannot be opened or replace
// throws an Error, the user gets a message, the widgets are not refreshed and the result is false.
bool Designer::loadFromFile(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        MessageDlg(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(fileName, f.errorString()), mtError, mbOK);
        return false;
    }
    try {
        editor_.replace(f.readAll());
    } catch (const Error& e) {
        MessageDlg(e.text(), mtError, mbOK);
        return false;
    }
    buildTree();
    showPage();
    // The earlier band and index belonged to the previous template, so the selection starts again
    // at the detail band.
    select(QStringLiteral("detail"));
    refreshPreview();
    return true;
}

void Designer::B_AbrirArquivoClick(QObject*) {
    TOpenDialog d(this);
    d.Title = QStringLiteral("Abrir modelo de relatório");
    d.Filter = QStringLiteral("Modelo de relatório (*.json)|*.json|Todos (*.*)|*.*");
    // Cancelling the dialog leaves the template as it is. loadFromFile reports its own errors, so
    // the result is not needed here.
    if (d.Execute()) loadFromFile(d.FileName);
}

void Designer::B_SalvarArquivoClick(QObject*) {
    TSaveDialog d(this);
    d.Title = QStringLiteral("Salvar modelo de relatório");
    d.Filter = QStringLiteral("Modelo de relatório (*.json)|*.json");
    d.DefaultExt = QStringLiteral("json");
    if (d.Execute()) saveToFile(d.FileName);
}

void Designer::B_ImagemClick(QObject*) {
    TOpenDialog d(this);
    d.Title = QStringLiteral("Imagem");
    d.Filter = QStringLiteral("Imagens (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp");
    if (!d.Execute()) return;
    // The picture is decoded before anything is added, so a cancelled dialog or an unreadable file
    // leaves no empty element behind.
    QImage img(d.FileName);
    if (img.isNull()) {
        MessageDlg(QStringLiteral("O arquivo \"%1\" não é uma imagem.").arg(d.FileName), mtError, mbOK);
        return;
    }
    // Whatever format was chosen, the template gets PNG bytes. The buffer writes straight into
    // `png` and has to be open before save.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    const int i = addElement(QStringLiteral("image"));
    // Read back from the editor so that the changes below start from the element as stored there.
    ElementData e = editor_.element(band_, i);
    e.image = png;
    // Keeps the picture's proportions at the starting width of 40 mm: 800 by 600 pixels gives 40 *
    // 600 / 800 = 30 mm. The width is a double and is multiplied first, so no fraction is cut off.
    e.height = img.width() > 0 ? e.width * img.height() / img.width() : e.height;
    // addElement made room only for the starting 20 mm, so a taller picture needs a second check.
    // It counts from the element's top: y 0 and height 30 raise a 20 mm band to 30.
    if (editor_.bandHeight(band_) < e.y + e.height) editor_.setBandHeight(band_, e.y + e.height);
    editor_.setElement(band_, i, e);
    // Repeats what addElement already did, because the band height in the caption, the element's
    // height and the picture have changed since.
    buildTree();
    select(band_, i);
    refreshPreview();
}

}  // namespace report
