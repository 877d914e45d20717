/*
 * Asks for the justification of a cancellation and, when selected invoices have reader items
 * (QTD_ITENS_LEITOR), for a reason with a physical reception or a destination order. FormShow
 * counts those invoices, and the counts and the company's parameters decide between single fields
 * and a grid. For a destination order the shipped boxes can be moved through the transfer dialog,
 * and closing without confirmation asks for that to be undone. The rows of console.selecao, their
 * cursor and their filter are shared by most steps, so valorLinha depends on the current row.
 * B_SairClick validates and hands the result to console.dadosCancelamento.
 */
#include "edoc/consoles/manager/cancelamento_dialogo.h"

#include "shipments/box_transfer/screens/exportacao_produtos_expedidos.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/dialogs.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

TF_eDocCancelamento* F_eDocCancelamento = nullptr;

namespace {

constexpr int kMaximoJustificativa = 255;

// The order matters: the constructor picks the grid columns by position, 0 to 4, so a column
// inserted or moved here needs the same change there.
const fw::GridColumn kColunas[] = {
    {"NUMERO_DOCUMENTO", {"Documento"}, 90},
    {"ID_RECEPCAO_PRODUTO", {"Recepção Física"}, 110},
    {"SEQUENCIAL_PEDIDO_DESTINO", {"Pedido Destino"}, 110},
    {"FINALIZADA_TRANFERENCIA_PEDIDO", {"Transferência Expedição"}, 140},
    {"BOTAO_TRANFERENCIA_PEDIDO", {""}, 110},
};

// The reception search: the closed receptions of the row's note and company.
const char* const kSqlRecepcao =
    "SELECT R.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\", R.DATA_RECEPCAO \"Data Recepção\" "
    "  FROM KARVO_VEN.RECEPCAO_PRODUTO R "
    " WHERE R.TIPO_RECEPCAO = 'N' AND R.DATA_ENCERRAMENTO IS NOT NULL AND R.CODIGO_EMPRESA = %1 "
    "   AND R.SEQUENCIAL_NOTA_SAIDA = %2 "
    "   AND EXISTS (SELECT 1 FROM KARVO_VEN.ITEM_RECEPCAO_PRODUTO I WHERE I.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO) "
    "   AND EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA S, KARVO_VEN.ITEM_PEDIDO IP "
    "                WHERE S.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO "
    "                  AND IP.MODO_EMBARQUE = 'L') "
    " ORDER BY R.ID_RECEPCAO_PRODUTO DESC";

// The destination search: approved orders of the company with a shipment and no read box.
const char* const kSqlPedidoDestino =
    "SELECT P.SEQUENCIAL_PEDIDO \"Nº Pedido Destino\", P.CODIGO_CLIENTE \"Cliente\", "
    "       (SELECT MAX(E.FANTASIA) FROM KARVO_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = P.CODIGO_CLIENTE) \"Nome Fantasia\", "
    "       P.DATA_EMISSAO \"Data Emissao\" "
    "  FROM KARVO_VEN.PEDIDO P "
    " WHERE P.CODIGO_EMPRESA = %1 AND P.SITUACAO = 'A' AND P.SEQUENCIAL_ROMANEIO IS NOT NULL "
    "   AND NOT EXISTS (SELECT 1 FROM KARVO_VEN.ITEM_PEDIDO IP, KARVO_VEN.ITEM_PEDIDO_LOTE L "
    "                    WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
    "                      AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO) "
    " ORDER BY P.SEQUENCIAL_PEDIDO DESC";

// A whole number typed in an edit; 0 when empty or not a number.
int numeroDe(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Gives the first column of the first row, so with several rows the ORDER BY of the statement
// decides. A null variant means either no row or a null value. Callers use that as "not found", or
// convert it and get 0 or an empty text.
QVariant escalar(const QString& sql, const QMap<QString, QVariant>& params) {
    TQuery q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().setText(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it) q.ParamByName(it.key())->setValue(it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

void avisa(const QString& texto) { MessageDlg(texto, mtWarning, mbOK); }

TSpeedButton* botaoPesquisa(QWidget* pai, const char* nome) {
    auto* b = new TSpeedButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return b;
}

}  // namespace

// Builds the controls and wires their events without reading console. Which panels are visible and
// which fields are enabled is settled in FormShow, so console must be filled before the dialog is
// shown.
TF_eDocCancelamento::TF_eDocCancelamento(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName("F_eDocCancelamento");
    setCaption(QStringLiteral("Cancelamento"));
    resize(600, 420);
    F_eDocCancelamento = this;

    // The button inherited as B_Sair confirms in this dialog, and SpeedButton3, added below, is
    // the one that leaves without confirming.
    B_Sair->setCaption(QStringLiteral("&OK"));
    B_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    B_Sair->setToolTip(QStringLiteral("Confirma os dados"));
    fw::caption(siLang_F_Single_Form5, "B_Sair", {"&OK", "&OK", "&OK"});
    fw::caption(siLang_F_Single_Form5, "SpeedButton3", fw::texts::Sair);
    SpeedButton3 = fw::speedButton(ToolBar1, "SpeedButton3", "&Sair", QStyle::SP_DialogCloseButton);
    SpeedButton3->setToolTip(QStringLiteral("Fecha a tela"));
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };

    QVBoxLayout* corpo = fw::layoutOf(this);
    auto* grpJustificativa = new TGroupBox(this, QStringLiteral("Justificativa"));
    grpJustificativa->setObjectName("grpJustificativa");
    MemoJustificativaCancelamento = new TMemo(grpJustificativa);
    MemoJustificativaCancelamento->setObjectName("MemoJustificativaCancelamento");
    (new QVBoxLayout(grpJustificativa))->addWidget(MemoJustificativaCancelamento);
    MemoJustificativaCancelamento->setMinimumHeight(90);
    corpo->addWidget(grpJustificativa, 1);

    // Each call appends its panel to the form's layout, so the order of the calls is the order on
    // the screen. The title label goes in first, and later widgets follow it in the same row.
    auto painel = [&](const char* nome, const QString& titulo) {
        auto* p = new TPanel(this);
        p->setObjectName(QLatin1String(nome));
        auto* l = new QHBoxLayout(p);
        l->addWidget(new QLabel(titulo, p));
        corpo->addWidget(p);
        return p;
    };
    pnlMotivoCancelamento = painel("pnlMotivoCancelamento", QStringLiteral("Motivo"));
    // Both radio buttons share this panel as parent, and Qt makes such buttons exclusive by
    // default: checking one unchecks the other.
    rdbDesistenciaVenda = new QRadioButton(QString::fromUtf8("Desistência da Venda"), pnlMotivoCancelamento);
    rdbDesistenciaVenda->setObjectName("rdbDesistenciaVenda");
    rdbDesistenciaVenda->setChecked(true);
    rdbNovoFaturamento = new QRadioButton(QStringLiteral("Novo Faturamento"), pnlMotivoCancelamento);
    rdbNovoFaturamento->setObjectName("rdbNovoFaturamento");
    pnlMotivoCancelamento->layout()->addWidget(rdbDesistenciaVenda);
    pnlMotivoCancelamento->layout()->addWidget(rdbNovoFaturamento);
    static_cast<QHBoxLayout*>(pnlMotivoCancelamento->layout())->addStretch(1);
    // Qt emits clicked for a user's click but not for setChecked, so the code can change the
    // choice without starting these handlers.
    connect(rdbDesistenciaVenda, &QRadioButton::clicked, this, [this] { rdbDesistenciaVendaClick(); });
    connect(rdbNovoFaturamento, &QRadioButton::clicked, this, [this] { rdbNovoFaturamentoClick(); });

    pnlRecepcaoFisica = painel("pnlRecepcaoFisica", QString::fromUtf8("Recepção Física"));
    edtRecepcaoFisica = new TEdit(pnlRecepcaoFisica);
    edtRecepcaoFisica->setObjectName("edtRecepcaoFisica");
    spBtnPesquisaRecepFisica = botaoPesquisa(pnlRecepcaoFisica, "spBtnPesquisaRecepFisica");
    pnlRecepcaoFisica->layout()->addWidget(edtRecepcaoFisica);
    pnlRecepcaoFisica->layout()->addWidget(spBtnPesquisaRecepFisica);
    static_cast<QHBoxLayout*>(pnlRecepcaoFisica->layout())->addStretch(1);
    edtRecepcaoFisica->OnExit = [this](QObject*) { edtRecepcaoFisicaExit(); };
    spBtnPesquisaRecepFisica->OnClick = [this](QObject*) { pesquisarRecepcao(false); };

    pnlPedidoDestino = painel("pnlPedidoDestino", QStringLiteral("Pedido Destino"));
    edtPedidoDestino = new TEdit(pnlPedidoDestino);
    edtPedidoDestino->setObjectName("edtPedidoDestino");
    spBtnPesquisaPedidoDestino = botaoPesquisa(pnlPedidoDestino, "spBtnPesquisaPedidoDestino");
    btnTranferenciaExpedicao = new TSpeedButton(pnlPedidoDestino);
    btnTranferenciaExpedicao->setObjectName("btnTranferenciaExpedicao");
    btnTranferenciaExpedicao->setCaption(QString::fromUtf8("Transferir Expedição"));
    btnTranferenciaExpedicao->setToolTip(QString::fromUtf8("Transferir Expedição do Pedido Origem para o Pedido Destino"));
    btnTranferenciaExpedicao->OnClick = [this](QObject*) { transferirExpedicao(); };
    for (QWidget* w : {static_cast<QWidget*>(edtPedidoDestino), static_cast<QWidget*>(spBtnPesquisaPedidoDestino),
                       static_cast<QWidget*>(btnTranferenciaExpedicao)})
        pnlPedidoDestino->layout()->addWidget(w);
    static_cast<QHBoxLayout*>(pnlPedidoDestino->layout())->addStretch(1);
    edtPedidoDestino->OnExit = [this](QObject*) { edtPedidoDestinoExit(); };
    spBtnPesquisaPedidoDestino->OnClick = [this](QObject*) { pesquisarPedidoDestino(false); };

    pnlDocumentosItensLeitor = new TPanel(this);
    pnlDocumentosItensLeitor->setObjectName("pnlDocumentosItensLeitor");
    grpDocumentosLeitor = new TGroupBox(pnlDocumentosItensLeitor, QStringLiteral(" Documentos com Leitor "));
    grpDocumentosLeitor->setObjectName("grpDocumentosLeitor");
    (new QVBoxLayout(pnlDocumentosItensLeitor))->addWidget(grpDocumentosLeitor);
    dtsDocumentosComLeitor = new TDataSource(this);
    dtsDocumentosComLeitor->setObjectName("dtsDocumentosComLeitor");
    grdDocumentosLeitor = new TDBGrid(grpDocumentosLeitor);
    grdDocumentosLeitor->setObjectName("grdDocumentosLeitor");
    grdDocumentosLeitor->setDataSource(dtsDocumentosComLeitor);
    fw::addColumns(grdDocumentosLeitor, kColunas);
    (new QVBoxLayout(grpDocumentosLeitor))->addWidget(grdDocumentosLeitor);
    corpo->addWidget(pnlDocumentosItensLeitor, 1);
    // These pointers are kept because the columns are shown, hidden and locked later, according to
    // the reason chosen.
    colRecepcao = grdDocumentosLeitor->Columns[1];
    colDestino = grdDocumentosLeitor->Columns[2];
    colFinalizada = grdDocumentosLeitor->Columns[3];
    colBotao = grdDocumentosLeitor->Columns[4];
    grdDocumentosLeitor->Columns[0]->setReadOnly(true);
    colRecepcao->ButtonStyle = cbsEllipsis;
    colDestino->ButtonStyle = cbsEllipsis;
    colFinalizada->setReadOnly(true);
    colFinalizada->setCheckBox(true);
    // The texts match the 1 and 0 that transferirExpedicaoLinha and desfazerTransferencias write
    // into the row.
    colFinalizada->ValueChecked = QStringLiteral("1");
    colFinalizada->ValueUnchecked = QStringLiteral("0");
    colBotao->setReadOnly(true);
    colBotao->RowButton = [](int) { return true; };
    colBotao->OnRowButtonClick = [this](int) { transferirExpedicaoLinha(); };
    grdDocumentosLeitor->OnEditButtonClick = [this](TColumn* c) {
        if (c == colRecepcao) pesquisarRecepcao(true);
        if (c == colDestino) pesquisarPedidoDestino(true);
    };
    // Enter validates the current row and moves to the next one. Clearing key afterwards marks it
    // as handled, and other keys pass through untouched.
    grdDocumentosLeitor->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        grdDocumentosLeitorEnter();
        key = 0;
    };

    pnlRealizouTransferencia = new TPanel(this);
    pnlRealizouTransferencia->setObjectName("pnlRealizouTransferencia");
    ckbRealizaTransferencia = new TCheckBox(pnlRealizouTransferencia);
    ckbRealizaTransferencia->setObjectName("ckbRealizaTransferencia");
    ckbRealizaTransferencia->setCaption(QString::fromUtf8("Realizou Transferência dos Produtos Expedidos"));
    // The user can't tick this box. Its state comes from the result of a transfer and is cleared
    // when the dialog opens or a refused destination is removed, and B_SairClick relies on it
    // through transferenciaConcluida.
    ckbRealizaTransferencia->setEnabled(false);
    (new QHBoxLayout(pnlRealizouTransferencia))->addWidget(ckbRealizaTransferencia);
    corpo->addWidget(pnlRealizouTransferencia);
}

TF_eDocCancelamento::~TF_eDocCancelamento() {
    // The global is cleared only if it still points here, so destroying an older dialog leaves a
    // newer one published.
    if (F_eDocCancelamento == this) F_eDocCancelamento = nullptr;
}

void TF_eDocCancelamento::validaReimpressao(const QString&) {}

// Reports a bad length by message and EAbort, not by a return value, so B_SairClick stops at its
// first line, before it collects or sends anything. A text of 300 characters, for example, is
// refused with the limit 255 and its own size 300 in the message.
void TF_eDocCancelamento::validaJustificativa(const QString& justificativa) {
    if (justificativa.size() < 15) {
        MessageDlg(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"), mtError, mbOK);
        throw EAbort();
    }
    // The documents keep 255 characters of it: a longer one is refused before anything is sent.
    if (justificativa.size() > kMaximoJustificativa) {
        MessageDlg(QString::fromUtf8("A justificativa deve conter no máximo %1 caracteres (tem %2)!")
                       .arg(kMaximoJustificativa)
                       .arg(justificativa.size()),
                   mtError, mbOK);
        throw EAbort();
    }
}

// Reads a field of the selection's current row. Without a selection, or with a closed or empty
// one, it gives a null variant, which callers turn into 0 or an empty text. Code that moves the
// cursor therefore changes what later calls return.
QVariant TF_eDocCancelamento::valorLinha(const char* campo) const {
    TQuery* s = console.selecao;
    if (!s || !s->Active() || s->IsEmpty()) return {};
    return s->FieldByName(QLatin1String(campo))->Value();
}

// The order of the steps counts. The two passes over the rows set the flag and the count that
// carregarParametrosCancelamento needs, habilitarCamposMotivo needs the parameters loaded there,
// and exibirControlesTransferencia looks at the panels these two have shown or hidden.
void TF_eDocCancelamento::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    oldPedido = newPedido = 0;
    edtRecepcaoFisica->clear();
    edtPedidoDestino->clear();
    ckbRealizaTransferencia->setChecked(false);
    verificarItensLeitor();
    limparDocumentosLeitor();
    carregarParametrosCancelamento();
    habilitarCamposMotivo();
    if (TQuery* s = console.selecao; s && s->Active()) {
        // Set after the passes above, which have to see the whole selection. With reader counts of
        // 0, 2 and 5, the grid and the later loops see the last two invoices. removerFiltro takes
        // the filter off again before the result is delivered.
        s->setFilter(QStringLiteral("qtd_itens_leitor >= 1"));
        s->setFiltered(true);
        dtsDocumentosComLeitor->setDataSet(s);
    }
    exibirControlesTransferencia();
}

// One invoice with reader items is enough, so the loop stops there and leaves the cursor on that
// row. limparDocumentosLeitor, which follows in FormShow, starts again from the first row.
void TF_eDocCancelamento::verificarItensLeitor() {
    vExistePedidoItensLeitor = false;
    TQuery* s = console.selecao;
    if (!s || !s->Active()) return;
    for (s->First(); !s->Eof(); s->Next())
        if (s->FieldByName("QTD_ITENS_LEITOR")->AsInteger() > 0) {
            vExistePedidoItensLeitor = true;
            break;
        }
}

// Empties the reception and destination in each row, so choices from an earlier opening don't
// return, and counts the invoices with reader items in the same pass. That count selects the mode:
// 1 means the single fields, more than 1 the grid.
void TF_eDocCancelamento::limparDocumentosLeitor() {
    TQuery* s = console.selecao;
    if (!s || !s->Active()) return;
    vQtdNfeSelecComLeitor = 0;
    for (s->First(); !s->Eof(); s->Next()) {
        s->Edit();
        s->FieldByName("ID_RECEPCAO_PRODUTO")->Clear();
        s->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->Clear();
        s->Post();
        if (s->FieldByName("QTD_ITENS_LEITOR")->AsInteger() > 0) ++vQtdNfeSelecComLeitor;
    }
    // Back to the first row, because carregarParametrosCancelamento reads the company from the
    // current one.
    s->First();
}

// Loads the company's two cancellation parameters and makes the first decision on the panels. The
// flags are reset first, so when the selection is missing or closed they stay false, the four
// panels are hidden and just the justification is asked.
void TF_eDocCancelamento::carregarParametrosCancelamento() {
    vNotaFaturamento = vExigeRecepcaoFisicaDesistencia = vRecepcaoAutomatica = vVariosDocumentosComLeitor = false;
    TQuery* s = console.selecao;
    if (!s || !s->Active()) {
        for (TPanel* p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->setVisible(false);
        return;
    }
    const QVariant empresa = valorLinha("CODIGO_EMPRESA");
    // One query brings both parameters as a single text. "1|0" means that a reception is required
    // and is not made automatically. A company without a parameter row gives an empty text, and
    // both flags end up false.
    const QString parametros =
        escalar(QStringLiteral("SELECT NVL(EXIGE_RECEPCAO_CANCELAMENTO, 0) || '|' || NVL(REALIZA_RECEPCAO_AUTO, 0) "
                               "FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :e"),
                {{QStringLiteral("e"), empresa}})
            .toString();
    vExigeRecepcaoFisicaDesistencia = parametros.section(u'|', 0, 0) == u"1";
    vRecepcaoAutomatica = parametros.section(u'|', 1, 1) == u"1";
    vNotaFaturamento = console.notaFaturamento;
    // True for exactly one reader invoice, the case where one reception field and one destination
    // field are enough. With two or more, the values belong to the rows of the grid.
    const bool um = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    pnlRecepcaoFisica->setVisible(true);
    pnlRecepcaoFisica->setEnabled(true);
    edtRecepcaoFisica->setEnabled(vExigeRecepcaoFisicaDesistencia && um);
    spBtnPesquisaRecepFisica->setEnabled(edtRecepcaoFisica->isEnabled());
    pnlPedidoDestino->setVisible(um);
    pnlMotivoCancelamento->setVisible(vExistePedidoItensLeitor);
    pnlDocumentosItensLeitor->setVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    // isHidden reports the panel's own setting. isVisible would also be false while the dialog
    // itself is not yet on the screen, so it can't be used here.
    vVariosDocumentosComLeitor = !pnlDocumentosItensLeitor->isHidden();
    // Without notaFaturamento the choices made above are overridden and no reason is asked.
    // B_SairClick then skips its checks on reason, reception, destination and transfer.
    if (!vNotaFaturamento)
        for (TPanel* p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->setVisible(false);
}

// Starts with the four fields and search buttons disabled and enables those that suit the chosen
// reason. Cases that return early therefore leave them locked. It runs when the dialog opens and
// after a change of reason.
void TF_eDocCancelamento::habilitarCamposMotivo() {
    for (QWidget* w : {static_cast<QWidget*>(edtRecepcaoFisica), static_cast<QWidget*>(spBtnPesquisaRecepFisica),
                       static_cast<QWidget*>(edtPedidoDestino), static_cast<QWidget*>(spBtnPesquisaPedidoDestino)})
        w->setEnabled(false);
    if (!vNotaFaturamento || !vExistePedidoItensLeitor) return;
    const bool desistencia = rdbDesistenciaVenda->isChecked();
    const bool novo = rdbNovoFaturamento->isChecked();
    if (vQtdNfeSelecComLeitor == 1) {
        if (desistencia) {
            // An automatic reception leaves nothing to type, so the field and its search stay
            // locked.
            edtRecepcaoFisica->setEnabled(!vRecepcaoAutomatica);
            spBtnPesquisaRecepFisica->setEnabled(!vRecepcaoAutomatica);
            // Removes the value that belongs to the other reason, so a number typed before the
            // change is not carried along.
            if (!edtPedidoDestino->text().isEmpty()) edtPedidoDestino->clear();
        } else if (novo) {
            if (!edtRecepcaoFisica->text().isEmpty()) edtRecepcaoFisica->clear();
            edtPedidoDestino->setEnabled(true);
            spBtnPesquisaPedidoDestino->setEnabled(true);
        }
        // The grid is left alone here: carregarParametrosCancelamento shows it only for more than
        // one reader invoice, so it is already hidden.
        return;
    }
    const bool varios = vQtdNfeSelecComLeitor > 1;
    // A first decision, corrected by the branches below. It stands as it is when a reception is
    // required and not automatic, and then the grid appears for both reasons.
    pnlDocumentosItensLeitor->setVisible(
        (desistencia && varios && (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica)) || (novo && varios));
    colRecepcao->setVisible(desistencia);
    // Automatic receptions turn the column into plain display: no typing, and no search button in
    // the cell.
    colRecepcao->setReadOnly(vRecepcaoAutomatica);
    colRecepcao->ButtonStyle = vRecepcaoAutomatica ? cbsNone : cbsEllipsis;
    colDestino->setVisible(novo);
    // Automatic reception shows the grid for either reason. When reception is neither automatic
    // nor required, the grid is needed just for the destinations. With three reader invoices it is
    // then hidden for "Desistência da Venda" and shown for "Novo Faturamento".
    if (vRecepcaoAutomatica)
        pnlDocumentosItensLeitor->setVisible(true);
    else if (!vExigeRecepcaoFisicaDesistencia)
        pnlDocumentosItensLeitor->setVisible(novo);
    // Recorded last, since the branches above may have changed the panel.
    vVariosDocumentosComLeitor = !pnlDocumentosItensLeitor->isHidden();
}

// Has to run after habilitarCamposMotivo, because the grid's visibility decides where the transfer
// is offered: without the grid, by one button and the tick box; with it, by a button and a check
// column in each row. With the reason "Desistência da Venda" none of these is shown.
void TF_eDocCancelamento::exibirControlesTransferencia() {
    const bool novo = rdbNovoFaturamento->isChecked();
    const bool grade = !pnlDocumentosItensLeitor->isHidden();
    btnTranferenciaExpedicao->setVisible(novo && !grade);
    pnlRealizouTransferencia->setVisible(novo && !grade);
    colFinalizada->setVisible(novo && grade);
    colBotao->setVisible(novo && grade);
}

// Returns true or throws EAbort, never false, so callers may ignore the result. The number comes
// from the field in single mode when something is typed, and otherwise from the current row. No
// number at all is accepted here: whether one is required is checked in B_SairClick.
bool TF_eDocCancelamento::ValidarRecepcaoFisica() {
    const int recepcao = modoUnico() && !edtRecepcaoFisica->text().trimmed().isEmpty()
                             ? edtRecepcaoFisica->text().trimmed().toInt()
                             : valorLinha("ID_RECEPCAO_PRODUTO").toInt();
    // toInt gives 0 for text that is not a number, so "abc" is told apart from a typed "0" by
    // looking at the text again. The "0" goes on and counts as no reception.
    if (modoUnico() && !edtRecepcaoFisica->text().trimmed().isEmpty() && recepcao == 0 &&
        edtRecepcaoFisica->text().trimmed() != u"0") {
        MessageDlg(QString::fromUtf8("'%1' não é um número inteiro válido").arg(edtRecepcaoFisica->text()), mtError, mbOK);
        throw EAbort();
    }
    if (recepcao == 0) return true;
    // The conditions are those of the reception search: closed, type N, same company and output
    // note, with items, and an order with reader items. A typed number must pass the same test as
    // one picked from the list, so a change in one query belongs in the other too.
    const QVariant achada = escalar(
        QStringLiteral("SELECT R.ID_RECEPCAO_PRODUTO FROM KARVO_VEN.RECEPCAO_PRODUTO R "
                       " WHERE R.ID_RECEPCAO_PRODUTO = :r AND R.TIPO_RECEPCAO = 'N' AND R.DATA_ENCERRAMENTO IS NOT NULL "
                       "   AND R.CODIGO_EMPRESA = :e "
                       "   AND R.SEQUENCIAL_NOTA_SAIDA = (SELECT SEQUENCIAL_NOTA_SAIDA FROM KARVO_NFE.NOTA_FISCAL "
                       "                                   WHERE ID_NOTA_FISCAL = :n) "
                       "   AND EXISTS (SELECT 1 FROM KARVO_VEN.ITEM_RECEPCAO_PRODUTO I "
                       "                WHERE I.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO) "
                       "   AND EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA S, KARVO_VEN.ITEM_PEDIDO IP "
                       "                WHERE S.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                       "                  AND IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO AND IP.MODO_EMBARQUE = 'L')"),
        {{QStringLiteral("r"), recepcao},
         {QStringLiteral("e"), valorLinha("CODIGO_EMPRESA")},
         {QStringLiteral("n"), valorLinha("ID_NOTA_FISCAL")}});
    if (!achada.isNull()) return true;
    // With several documents the message names the current one, since the user couldn't tell
    // otherwise which row failed.
    avisa(modoUnico() ? QString::fromUtf8("Não é possível cancelar a Nota porque a Recepção Física informada não foi "
                                          "Encerrado! Por favor, verifique!")
                      : QString::fromUtf8("Documento Nº ") + valorLinha("NUMERO_DOCUMENTO").toString() +
                            QString::fromUtf8(", não será possível cancelar a Nota porque a Recepção Física informada "
                                              "não foi Encerrado! Por favor, verifique!"));
    throw EAbort();
}

// Collects in one query what is needed to judge a destination order. The order counts as valid
// when it is approved, belongs to the company of the current row and has an existing shipment,
// because the join drops it otherwise.
TF_eDocCancelamento::EstadoPedido TF_eDocCancelamento::estadoPedido(double pedido) const {
    EstadoPedido e;
    const QString r =
        escalar(QStringLiteral(
                    "SELECT COUNT(*) || '|' || NVL(MAX(R.EXPEDIDO), 0) || '|' || "
                    "  NVL(MAX((SELECT COUNT(*) FROM KARVO_VEN.PEDIDO O, KARVO_VEN.ITEM_PEDIDO IP, "
                    "KARVO_VEN.ITEM_PEDIDO_LOTE L WHERE O.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO "
                    "AND O.SEQUENCIAL_PEDIDO <> P.SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PEDIDO = O.SEQUENCIAL_PEDIDO "
                    "AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)), 0) || '|' || "
                    "  NVL(MAX((SELECT COUNT(*) FROM KARVO_VEN.ITEM_PEDIDO IP, KARVO_VEN.ITEM_PEDIDO_LOTE L "
                    "WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                    "AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)), 0) "
                    "FROM KARVO_VEN.PEDIDO P, KARVO_VEN.ROMANEIO R "
                    "WHERE P.SEQUENCIAL_PEDIDO = :p AND P.CODIGO_EMPRESA = :e AND P.SITUACAO = 'A' "
                    "AND R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO"),
                {{QStringLiteral("p"), qint64(pedido)}, {QStringLiteral("e"), valorLinha("CODIGO_EMPRESA")}})
            .toString();
    // The parts are validity, shipped flag, boxes of other orders in the same shipment, and boxes
    // of this order. "1|1|4|0" is a valid order in a shipped shipment, with four boxes read for
    // other orders and none of its own. An unknown order gives "0|0|0|0", as the aggregates still
    // return a row.
    const QStringList p = r.split(u'|');
    e.valido = p.value(0).toInt() > 0;
    e.expedido = p.value(1).toInt();
    e.caixasOutros = p.value(2).toInt();
    e.caixasProprias = p.value(3).toInt();
    return e;
}

// Compares the destination with the invoice's own order and with the previous destination. Unlike
// ValidaPedidoDestino it returns false after its message, so the caller can fall back to the old
// number.
bool TF_eDocCancelamento::ValidaPedido(double vOrigem, double vDestino, double vOldDestino) {
    if (vDestino == vOrigem) {
        avisa(QString::fromUtf8("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
        return false;
    }
    // An unchanged destination skips the box count: a transfer may already have put boxes on it,
    // and they would make it look like an order shipped on its own.
    if (vDestino != vOldDestino && estadoPedido(vDestino).caixasProprias > 0) {
        avisa(QString::fromUtf8("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, "
                                "verifique!"));
        return false;
    }
    return true;
}

// Returns true or throws EAbort, never false. The tests run from cheap to detailed: a readable
// number, a finished transfer, the state of the order, and then its products. An empty destination
// passes, as B_SairClick is where it is required.
bool TF_eDocCancelamento::ValidaPedidoDestino() {
    const bool unico = modoUnico() && !edtPedidoDestino->text().trimmed().isEmpty();
    if (unico && numeroDe(edtPedidoDestino->text()) == 0 && edtPedidoDestino->text().trimmed() != u"0") {
        MessageDlg(QString::fromUtf8("'%1' não é um número inteiro válido").arg(edtPedidoDestino->text()), mtError, mbOK);
        throw EAbort();
    }
    const int destino = unico ? numeroDe(edtPedidoDestino->text()) : valorLinha("SEQUENCIAL_PEDIDO_DESTINO").toInt();
    if (destino == 0) return true;
    // After a finished transfer the boxes lie on the destination order, so the tests below could
    // refuse the very order that received them. Single mode looks at the tick box, the grid at the
    // flag of the current row.
    if (modoUnico() ? (rdbNovoFaturamento->isChecked() && ckbRealizaTransferencia->isChecked())
                    : valorLinha("FINALIZADA_TRANFERENCIA_PEDIDO").toInt() > 0)
        return true;
    const EstadoPedido e = estadoPedido(destino);
    // Removes the refused number from the place it came from: the field when it is in use and
    // filled, otherwise the current row. Clearing the field also unticks the transfer box, which
    // belonged to that number.
    auto limpa = [this] {
        if (!edtPedidoDestino->isHidden() && edtPedidoDestino->isEnabled() && !edtPedidoDestino->text().isEmpty()) {
            edtPedidoDestino->clear();
            ckbRealizaTransferencia->setChecked(false);
        } else if (TQuery* s = console.selecao; s && s->Active() && !s->IsEmpty()) {
            s->Edit();
            s->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->Clear();
            s->Post();
        }
    };
    // The number is left in place in this case, whereas the two shipped cases below clear it
    // before their message.
    if (!e.valido) {
        avisa(QString::fromUtf8("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui "
                                "Romaneio ou não está na situação de Aprovado! Por favor, verifique!"));
        throw EAbort();
    }
    // The shipped flag alone doesn't refuse an order. It takes boxes as well, first those of other
    // orders in the same shipment, then the order's own. A shipment flagged as shipped with no
    // boxes read passes both tests.
    if (e.expedido == 1 && e.caixasOutros > 0) {
        limpa();
        avisa(QString::fromUtf8("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por "
                                "favor, verifique!"));
        throw EAbort();
    }
    if (e.expedido == 1 && e.caixasProprias > 0) {
        limpa();
        avisa(QString::fromUtf8("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, "
                                "verifique!"));
        throw EAbort();
    }
    const QString composicao = QString::fromUtf8(
        "O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer a transferência "
        "de produtos Expedidos manualmente!");
    // A single item is enough to refuse the order, whether its product appears in a group as the
    // product itself or as the one replaced.
    if (!escalar(QStringLiteral("SELECT 1 FROM KARVO_VEN.ITEM_PEDIDO IP WHERE IP.SEQUENCIAL_PEDIDO = :p AND EXISTS "
                                "(SELECT 1 FROM KARVO_VEN.GRUPO_PRODUTO G WHERE G.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
                                "OR G.PRODUTO_SUBSTITUIDO = IP.SEQUENCIAL_PRODUTO)"),
                 {{QStringLiteral("p"), destino}})
             .isNull()) {
        avisa(composicao + u' ');
        throw EAbort();
    }
    // The first item row of the order, by its key.
    if (escalar(QStringLiteral("SELECT CASE WHEN NVL(PR.ROMANEIO_COMPOSICAO, 0) = 1 OR NVL(CV.COMPOSICAO_VIRTUAL, 0) = 1 "
                               "THEN 1 ELSE 0 END FROM KARVO_VEN.ITEM_PEDIDO IP "
                               "JOIN KARVO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
                               "LEFT JOIN KARVO_MAT.COMPOSICAO_VIRTUAL CV ON CV.CODIGO_MATERIAL = PR.CODIGO_MATERIAL "
                               "WHERE IP.SEQUENCIAL_PEDIDO = :p ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"),
                {{QStringLiteral("p"), destino}})
            .toInt() == 1) {
        avisa(composicao);
        throw EAbort();
    }
    // An order without items also arrives here: the query above finds no row, and the null result
    // converts to 0.
    return true;
}

// The result can be dropped, because a refused reception leaves by EAbort.
void TF_eDocCancelamento::edtRecepcaoFisicaExit() { ValidarRecepcaoFisica(); }

// Accepts a new destination in steps: validate it, compare it with the origin and the previous
// number, undo what was transferred to the previous one, and only then remember it. Going from
// 17002 to 17005 first undoes the transfer to 17002. pesquisarPedidoDestino calls this too, after
// filling the field.
void TF_eDocCancelamento::edtPedidoDestinoExit() {
    ValidaPedidoDestino();
    newPedido = numeroDe(edtPedidoDestino->text());
    // Falling back to the old number makes the two equal, so the undo below is skipped for a
    // refused destination.
    if (newPedido > 0 && !ValidaPedido(valorLinha("SEQUENCIAL_PEDIDO").toDouble(), newPedido, oldPedido))
        newPedido = oldPedido;
    // The undo works on vPedidoDestino, which is not collected again here and so still names the
    // destination of the last transfer, not the number just typed. If it fails, the boxes are
    // still there and the field returns to the old number.
    if (oldPedido > 0 && oldPedido != newPedido && !desfazerTransferencias()) {
        edtPedidoDestino->setText(QString::number(qint64(oldPedido)));
        newPedido = oldPedido;
    }
    oldPedido = newPedido;
}

// The selected column decides the check: on the destination column the order is validated, and
// elsewhere the reception, provided the reason is "Desistência da Venda". A failed check throws,
// so the cursor stays on the row to be corrected.
void TF_eDocCancelamento::grdDocumentosLeitorEnter() {
    TQuery* s = console.selecao;
    if (s && s->Active() && !s->IsEmpty() && grdDocumentosLeitor->SelectedField() &&
        grdDocumentosLeitor->SelectedField()->FieldName().compare(QLatin1String("SEQUENCIAL_PEDIDO_DESTINO"),
                                                                  Qt::CaseInsensitive) == 0)
        ValidaPedidoDestino();
    else if (s && s->Active() && !s->IsEmpty() && rdbDesistenciaVenda->isChecked())
        ValidarRecepcaoFisica();
    if (s && s->Active() && !s->Eof()) s->Next();
}

// Serves both modes. For the grid the picked number is written straight into the current row; for
// the field it is set as text and the exit handler is called, so it is validated like a typed one.
void TF_eDocCancelamento::pesquisarRecepcao(bool grade) {
    if (!grade) edtRecepcaoFisica->setFocus();
    TF_PesquisaGlobal5* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
    // Frees the search form on each way out, including the return for an empty choice and an
    // exception from the validation.
    struct Libera {
        TF_PesquisaGlobal5* f;
        ~Libera() { f->Free(); }
    } libera{pesquisa};
    // The company and the output note go into the text of the statement as numbers, not as
    // parameters. An invoice with no output note contributes 0.
    const QVariant r = pesquisa->Open(QString::fromLatin1(kSqlRecepcao)
                                          .arg(valorLinha("CODIGO_EMPRESA").toInt())
                                          .arg(escalar(QStringLiteral("SELECT NVL(SEQUENCIAL_NOTA_SAIDA, 0) FROM "
                                                                      "KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :n"),
                                                       {{QStringLiteral("n"), valorLinha("ID_NOTA_FISCAL")}})
                                                   .toLongLong()),
                                      1, 1, 2, pgWordSearch);
    // Nothing was chosen, so the field or the row keeps its value.
    if (r.isNull()) return;
    if (grade) {
        console.selecao->Edit();
        console.selecao->FieldByName("ID_RECEPCAO_PRODUTO")->setValue(r);
        console.selecao->Post();
        return;
    }
    edtRecepcaoFisica->setText(r.toString());
    edtRecepcaoFisicaExit();
}

// Works like pesquisarRecepcao, with the company as the one value filled into the statement.
// Choosing for the field runs edtPedidoDestinoExit, which may undo an earlier transfer.
void TF_eDocCancelamento::pesquisarPedidoDestino(bool grade) {
    if (!grade) edtPedidoDestino->setFocus();
    TF_PesquisaGlobal5* pesquisa = TForm::Create<TF_PesquisaGlobal5>(this);
    struct Libera {
        TF_PesquisaGlobal5* f;
        ~Libera() { f->Free(); }
    } libera{pesquisa};
    const QVariant r = pesquisa->Open(QString::fromLatin1(kSqlPedidoDestino).arg(valorLinha("CODIGO_EMPRESA").toInt()), 1,
                                      grade ? 1 : 2, 2, pgWordSearch);
    if (r.isNull()) return;
    if (grade) {
        console.selecao->Edit();
        console.selecao->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->setValue(r);
        console.selecao->Post();
        return;
    }
    edtPedidoDestino->setText(r.toString());
    edtPedidoDestinoExit();
}

namespace {

// The transfer dialog for one call, owned by the cancellation dialog, published
// in its global while it runs and released also when the call fails.
template <class F>
auto comTransferencia(QWidget* dono, F&& f) {
    auto* t = TForm::Create<TF_ExportacaoProdutosExpedidos>(dono);
    // The earlier value is kept and put back by the guard, so a transfer dialog that was already
    // published is published again after this call.
    TF_ExportacaoProdutosExpedidos* anterior = F_ExportacaoProdutosExpedidos;
    F_ExportacaoProdutosExpedidos = t;
    struct Libera {
        TF_ExportacaoProdutosExpedidos* t;
        TF_ExportacaoProdutosExpedidos* anterior;
        ~Libera() {
            t->Free();
            F_ExportacaoProdutosExpedidos = anterior;
        }
    } libera{t, anterior};
    // The result is computed before the guard frees the dialog, and auto returns it by value, so
    // it stays valid afterwards. A pointer or reference into the dialog would not.
    return f(*t);
}

}  // namespace

// Note the order of the arguments: destination first here, origin first in the call below. True
// also means that there was nothing to undo: no invoicing note, no open selection, a missing order
// number, or a cancellation already confirmed, whose transfer has to stay.
bool TF_eDocCancelamento::desfazerTransferencia(double destino, double origem) {
    if (!vNotaFaturamento || !console.selecao || !console.selecao->Active() || vConfirma || destino == 0 || origem == 0)
        return true;
    // The boxes left the note's order (origin) for the destination order.
    return comTransferencia(this, [&](TF_ExportacaoProdutosExpedidos& t) {
        return t.DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
    });
}

// The flag is read inside the callback, while the transfer dialog still exists. It tells whether
// the transfer was finished, and both callers turn it into the state shown on screen.
bool TF_eDocCancelamento::transferir(double origem, double destino) {
    return comTransferencia(this, [&](TF_ExportacaoProdutosExpedidos& t) {
        t.SetarPedidoOrigemDestino(origem, destino);
        return t.vFinalizadaTransferencia;
    });
}

// Single-mode transfer, from the order of the current row to the one in the field. The data is
// collected first so that vPedidoDestino matches the screen; it is 0 when the reason is not "Novo
// Faturamento", and then nothing happens.
void TF_eDocCancelamento::transferirExpedicao() {
    coletarDadosCancelamento();
    TQuery* s = console.selecao;
    if (vPedidoDestino < 1 || !s || !s->Active()) return;
    const bool finalizada = transferir(valorLinha("SEQUENCIAL_PEDIDO").toDouble(), vPedidoDestino);
    ckbRealizaTransferencia->setChecked(finalizada);
    // Remembered even when the transfer is unfinished: some boxes may have moved, and a later
    // change of destination must have them undone first.
    oldPedido = vPedidoDestino;
    if (finalizada)
        MessageDlg(QString::fromUtf8("Transferência Concluída"), mtInformation, mbOK);
    else
        avisa(QString::fromUtf8("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                                "serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                "\"Transferência Expedição\""));
}

// Grid version of transferirExpedicao: origin and destination both come from the current row. The
// outcome is stored in that row as 1 or 0, so an unfinished repeat takes back an earlier 1, and
// transferenciaConcluida later needs a 1 in each row.
void TF_eDocCancelamento::transferirExpedicaoLinha() {
    TQuery* s = console.selecao;
    if (!s || !s->Active() || s->IsEmpty()) return;
    vPedidoDestino = rdbNovoFaturamento->isChecked() ? s->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->AsInteger() : 0;
    if (vPedidoDestino <= 0) return;
    const bool finalizada = transferir(s->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat(), vPedidoDestino);
    if (finalizada) MessageDlg(QString::fromUtf8("Transferência Concluída"), mtInformation, mbOK);
    s->Edit();
    s->FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO")->setValue(finalizada ? 1 : 0);
    s->Post();
}

// Called before the destination or the reason changes and before the dialog closes. True lets the
// caller go on, either because there was nothing to undo or because the undo succeeded; false
// means that boxes remain on a destination order. After confirmation vConfirma makes it return at
// once.
bool TF_eDocCancelamento::desfazerTransferencias() {
    if (!vNotaFaturamento || !console.selecao || !console.selecao->Active() || vConfirma) return true;
    TQuery* s = console.selecao;
    // Single mode uses the destination collected at the last transfer and not the text of the
    // field, which may already hold another number.
    if (modoUnico()) return vPedidoDestino <= 0 || desfazerTransferencia(vPedidoDestino, valorLinha("SEQUENCIAL_PEDIDO").toDouble());
    bool ok = true;
    // Stops at the first failure. Rows undone before it keep their cleared flag, as their boxes
    // are already back. Rows without a destination are passed over.
    for (s->First(); ok && !s->Eof(); s->Next()) {
        const double destino =
            rdbNovoFaturamento->isChecked() ? s->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->AsFloat() : 0;
        if (destino <= 0) continue;
        ok = desfazerTransferencia(destino, s->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
        if (ok) {
            s->Edit();
            s->FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO")->setValue(0);
            s->Post();
        }
    }
    return ok;
}

// Checks that no transfer is left open before the cancellation is confirmed. Single mode asks the
// tick box and the grid asks its rows: flags of 1, 1 and 0 give false. If neither applies, as with
// "Desistência da Venda" and a single document, the answer is true. The message is shown here, so
// the caller just returns.
bool TF_eDocCancelamento::transferenciaConcluida() {
    bool ok = true;
    try {
        if (!pnlRealizouTransferencia->isHidden() && vNotaFaturamento) {
            ok = ckbRealizaTransferencia->isChecked();
        } else if (!pnlDocumentosItensLeitor->isHidden() && transferenciaPorDocumento() && console.selecao &&
                   console.selecao->Active()) {
            TQuery* s = console.selecao;
            for (s->First(); ok && !s->Eof(); s->Next())
                ok = s->FieldByName("FINALIZADA_TRANFERENCIA_PEDIDO")->AsInteger() == 1;
        }
    } catch (const std::exception&) {
        // A failure while reading the rows counts as an unfinished transfer, so the cancellation
        // doesn't go ahead on an unknown state.
        ok = false;
    }
    if (!ok)
        avisa(QString::fromUtf8("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da "
                                "expedição pra serem transferidos para o Pedido de Destino! Por favor, clique novamente "
                                "em \"Transferência Expedição."));
    return ok;
}

// The undo comes before the controls change. If it fails, the reason goes back to "Novo
// Faturamento" and EAbort skips the refresh, so the screen still fits the boxes left on the
// destination. setChecked doesn't emit clicked, so no handler runs again.
void TF_eDocCancelamento::rdbDesistenciaVendaClick() {
    if (!desfazerTransferencias()) {
        rdbNovoFaturamento->setChecked(true);
        throw EAbort();
    }
    rdbNovoFaturamentoClick();
}

// Also used for the other reason, since both calls read the radio buttons themselves. The fields
// and the grid come first, because the transfer controls depend on whether the grid is shown.
void TF_eDocCancelamento::rdbNovoFaturamentoClick() {
    habilitarCamposMotivo();
    exibirControlesTransferencia();
}

// Copies the screen into the values handed to the console: "D" with a reception, or "N" with a
// destination, the other number being 0. With several reader invoices both fields are empty and
// locked, so both numbers are 0 and the choices stay in the rows.
void TF_eDocCancelamento::coletarDadosCancelamento() {
    vMotivoCancelamento = rdbDesistenciaVenda->isChecked() ? QStringLiteral("D") : QStringLiteral("N");
    vRecepcaoFisica = rdbDesistenciaVenda->isChecked() ? numeroDe(edtRecepcaoFisica->text()) : 0;
    vPedidoDestino = rdbNovoFaturamento->isChecked() ? numeroDe(edtPedidoDestino->text()) : 0;
}

// Brings back the invoices without reader items, which the grid had to hide. Calling it again does
// no harm, and closing may do so after one of the buttons already has.
void TF_eDocCancelamento::removerFiltro() {
    if (console.selecao) console.selecao->setFiltered(false);
}

// Checks in order the justification, the reason, the reception or destination, and the transfer.
// Each failure leaves by return or EAbort before ModalResult is set, so the dialog stays open with
// its data. Nothing is handed over until the last check has passed.
void TF_eDocCancelamento::B_SairClick(QObject*) {
    validaJustificativa(MemoJustificativaCancelamento->Text());
    if (vNotaFaturamento) {
        const bool desistencia = rdbDesistenciaVenda->isChecked();
        const bool novo = rdbNovoFaturamento->isChecked();
        // A reason is asked only where the dialog shows the reasons.
        if (!desistencia && !novo && !pnlMotivoCancelamento->isHidden()) {
            avisa(QString::fromUtf8("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"));
            throw EAbort();
        }
        TQuery* s = console.selecao;
        // With the grid shown, each reader invoice needs its own value. The return inside the loop
        // leaves the cursor on the incomplete row, so the grid points at the document named in the
        // message.
        if (!pnlDocumentosItensLeitor->isHidden() && s && s->Active()) {
            for (s->First(); !s->Eof(); s->Next()) {
                const QString numero = s->FieldByName("NUMERO_DOCUMENTO")->AsString();
                if (desistencia && vExigeRecepcaoFisicaDesistencia && s->FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger() < 1) {
                    avisa(QString::fromUtf8("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma "
                                            "Recepção Física encerrada para Documento Nº ") +
                          numero + QStringLiteral(",\r") +
                          QString::fromUtf8(" e a mesma se encontra sem preenchimento! Por favor, verifique!"));
                    return;
                }
                if (novo && s->FieldByName("SEQUENCIAL_PEDIDO_DESTINO")->AsInteger() < 1) {
                    avisa(QString::fromUtf8("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um "
                                            "Pedido de Destino para Documento Nº ") +
                          numero + QStringLiteral(",\r") +
                          QString::fromUtf8(" e o mesmo se encontra sem preenchimento! Por favor, verifique!"));
                    return;
                }
            }
        } else if (desistencia && vExistePedidoItensLeitor && vExigeRecepcaoFisicaDesistencia &&
                   edtRecepcaoFisica->text().trimmed().isEmpty()) {
            avisa(QString::fromUtf8("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                    "Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"));
            // The field may be locked or hidden in this state, and then the focus is left where it
            // is.
            if (edtRecepcaoFisica->isEnabled() && edtRecepcaoFisica->isVisible()) edtRecepcaoFisica->setFocus();
            throw EAbort();
        } else if (novo && edtPedidoDestino->text().trimmed().isEmpty()) {
            avisa(QString::fromUtf8("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de "
                                    "Destino e o mesmo se encontra sem preenchimento! Por favor, verifique!"));
            if (edtPedidoDestino->isEnabled() && edtPedidoDestino->isVisible()) edtPedidoDestino->setFocus();
            throw EAbort();
        }
        // Comes after the field checks, so a missing destination is reported as such and not as an
        // unfinished transfer.
        if (!transferenciaConcluida()) return;
    }
    // Done before the data is handed over, so the console finds all of its selected invoices again
    // and not just those with reader items.
    removerFiltro();
    if (console.utilizaNFe == 1) imprime = 0;
    coletarDadosCancelamento();
    // The handler is optional. The last argument tells a confirmation from an exit: true here,
    // false in SpeedButton3Click.
    if (console.dadosCancelamento)
        console.dadosCancelamento(MemoJustificativaCancelamento->Text(), vMotivoCancelamento, imprime, vRecepcaoFisica,
                                  vPedidoDestino, true);
    // Must be set before the dialog closes: FormCloseQuery asks for the transfers to be undone,
    // and this flag is what keeps those of a confirmed cancellation.
    vConfirma = true;
    ModalResult = mrOk;
}

// Leaves without validation. The console still receives what was typed, marked as not confirmed
// and with 0 for printing. vConfirma is not set here, so the transfers are up for undoing when the
// form asks to close.
void TF_eDocCancelamento::SpeedButton3Click(QObject*) {
    coletarDadosCancelamento();
    if (console.dadosCancelamento)
        console.dadosCancelamento(MemoJustificativaCancelamento->Text(), vMotivoCancelamento, 0, vRecepcaoFisica,
                                  vPedidoDestino, false);
    // The undo on closing may then walk the invoices without reader items too, but their
    // destination was cleared in FormShow, so they are passed over.
    removerFiltro();
    ModalResult = mrCancel;
}

void TF_eDocCancelamento::FormCloseQuery(QObject*, bool& CanClose) {
    // A failed undo keeps the dialog open, so the user can't leave with boxes still on the
    // destination of a cancellation that was not confirmed.
    CanClose = desfazerTransferencias();
    // Whichever way it closes, the console's selection is whole again.
    if (CanClose) removerFiltro();
}
