/*
 * Walks the user through a goods return as a stack of twelve numbered pages, where the kind of
 * return (tipo) decides which pages follow. State shared with the return screen lives in the
 * context behind F_DevolucaoMercadoria: steps read the order, client and kind from it and write
 * back the return's id and the outcome. Avancar and Voltar choose the next page and preset its
 * buttons, while the action handlers run a step and then unlock the way forward. The order update
 * on page 0 has to come before the payable title, which is linked to the id that update returns.
 * finaliza records the result and closes the form.
 */
#include "shipments/returns/screens/devolucao_mercadoria_assistente.h"

#include "shipments/box_transfer/screens/exportacao_produtos_expedidos.h"

#include "shipments/returns/screens/devolucao_digitacao_pedido.h"
#include "shipments/returns/screens/devolucao_exportacao_produtos_manual.h"
#include "shipments/returns/screens/motivo_devolucao.h"

#include "payables/titles/editor/titulo_pagar_detalhe.h"
#include "payables/titles/list/titulo_pagar.h"
#include "receivables/instructions_batch/instrucao_titulo.h"
#include "receivables/settlement/recebimento_titulo.h"
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/dialogos_globais.h"
#include "framework/search/pesquisa_global2.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace {

using namespace shipments;

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

const char* const kCancelamento = "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ";
const char* const kMotivo = "É necessário informar o motivo da Devolução! ";
// Also serves as state: Concluir and Avancar compare button captions with this text to decide
// whether a press ends the wizard or moves on.
const char* const kConcluir = "&Concluir";

// Treats null, blank and numeric zero alike. Text that is not a number converts to 0 and therefore
// counts as zero too.
bool zero(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() || v.toDouble() == 0; }

// Frees a form when the scope ends, by return or by exception. Locals declared after it are
// destroyed before it, so their destructors can still use the form.
template <class F>
struct Libera {
    F* f;
    ~Libera() {
        if (f) f->Free();
    }
};

}  // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(QWidget* owner) : TForm(owner) {
    setObjectName("F_DevolucaoMercadoriaAssistente");
    setCaption("Assistente - Devolução Mercadoria");
    KeyPreview = true;
    // No close button is requested for the title bar, so the way out is through the buttons of the
    // pages.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);

    Q_Pedido = new TQuery(this);
    Q_Pedido->setObjectName("Q_Pedido");
    Q_Pedido->setDatabaseName("Data_Base");
    // The name before :: is looked up among namespaces and types, so the data member pedido does
    // not get in the way here.
    Q_Pedido->SQL().setText(pedido::SqlPedido());
    upd_Pedido = new TUpdateSQL(this);
    upd_Pedido->setObjectName("upd_Pedido");
    upd_Pedido->InsertSQL().setText(pedido::SqlInserePedido());
    upd_Pedido->ModifySQL().setText(pedido::SqlAlteraPedido());
    upd_Pedido->DeleteSQL().setText(pedido::SqlExcluiPedido());
    // Changes to the order stay in the cache until they are applied, and are then sent through the
    // three statements of upd_Pedido.
    Q_Pedido->setCachedUpdates(true);
    Q_Pedido->setUpdateObject(upd_Pedido);
    // Throws the failure on with its own text, so that it reaches whoever applied the updates
    // instead of being settled through the action argument.
    Q_Pedido->OnUpdateError = [](TDataSet*, const std::exception& e, TUpdateKind, TUpdateAction&) {
        throw std::runtime_error(e.what());
    };

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(10, 10, 10, 10);
    Paginas = new QStackedWidget(this);
    Paginas->setObjectName("Paginas");
    raiz->addWidget(Paginas);

    auto botao = [](QWidget* p, const QString& nome, const char* texto) {
        auto* b = new TSpeedButton(p, QString::fromUtf8(texto));
        b->setObjectName(nome);
        b->setMinimumWidth(96);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(false);
        return b;
    };
    auto titulo = [](QWidget* p, const char* nome, const char* texto) {
        auto* l = fw::label(p, nome, texto);
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 1);
        l->setFont(f);
        l->setWordWrap(true);
        return l;
    };
    // Layouts by page number. The pages are added to the stack in ascending order, so that index i
    // is the same in corpo, Paginas and the button arrays; only the filling below goes in another
    // order.
    std::array<QVBoxLayout*, 12> corpo{};
    for (int i = 0; i < 12; ++i) {
        auto* pagina = new QWidget(Paginas);
        pagina->setObjectName(QStringLiteral("Pagina%1").arg(i));
        auto* v = new QVBoxLayout(pagina);
        corpo[i] = v;
        Paginas->addWidget(pagina);
    }
    // The navigation row of a page: the buttons it has, in their order.
    auto navegacao = [&](int i, bool voltar, const char* avancar, bool concluir) {
        QWidget* p = Paginas->widget(i);
        // The stretch pushes the buttons to the bottom, so the row has to be added after the
        // page's own content.
        corpo[i]->addStretch(1);
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        if (voltar) h->addWidget(B_Voltar[i] = botao(p, QStringLiteral("B_Voltar%1").arg(i), "< &Voltar"));
        if (avancar) h->addWidget(B_Avancar[i] = botao(p, QStringLiteral("B_Avancar%1").arg(i), avancar));
        if (concluir) h->addWidget(B_Concluir[i] = botao(p, QStringLiteral("B_Concluir%1").arg(i), kConcluir));
        h->addSpacing(12);
        // Every page gets this button, whatever the flags say; the wiring loop below relies on it.
        h->addWidget(B_Cancelar[i] = botao(p, QStringLiteral("B_Cancelar%1").arg(i), "&Cancelar"));
        corpo[i]->addLayout(h);
    };

    // 6: the reason.
    {
        QWidget* p = Paginas->widget(6);
        corpo[6]->addWidget(titulo(p, "Label_Pagina6", "Informe o motivo da Devolução:"));
        auto* h = new QHBoxLayout;
        Edit_Motivo = new TEdit(p);
        Edit_Motivo->setObjectName("Edit_Motivo");
        Edit_Motivo->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), Edit_Motivo));
        Edit_Motivo->setFixedWidth(90);
        b_motivo = new TSpeedButton(p, "...");
        b_motivo->setObjectName("b_motivo");
        b_motivo->setFixedWidth(24);
        b_motivo->setAutoRaise(false);
        Lb_Motivo = fw::label(p, "Lb_Motivo", "");
        Lb_Motivo->setMinimumWidth(260);
        b_cadastroMotivo = botao(p, "b_cadastroMotivo", "Motivos");
        h->addWidget(Edit_Motivo);
        h->addWidget(b_motivo);
        h->addWidget(Lb_Motivo, 1);
        h->addWidget(b_cadastroMotivo);
        corpo[6]->addLayout(h);
        // No way back from here: for every kind but 2 this is the first page.
        navegacao(6, false, "&Avançar>", false);
    }
    // 10: the sale that takes the rebate.
    {
        QWidget* p = Paginas->widget(10);
        corpo[10]->addWidget(titulo(p, "Label_Pagina10", "Informe o Pedido de Venda para Abatimento:"));
        auto* h = new QHBoxLayout;
        Edit_PedidoAbatimento = new TEdit(p);
        Edit_PedidoAbatimento->setObjectName("Edit_PedidoAbatimento");
        // Not typed: the number comes from the search, whose handler also checks it.
        Edit_PedidoAbatimento->setReadOnly(true);
        Edit_PedidoAbatimento->setFixedWidth(110);
        b_pedidoAbatimento = new TSpeedButton(p, "...");
        b_pedidoAbatimento->setObjectName("b_pedidoAbatimento");
        b_pedidoAbatimento->setFixedWidth(24);
        b_pedidoAbatimento->setAutoRaise(false);
        h->addWidget(Edit_PedidoAbatimento);
        h->addWidget(b_pedidoAbatimento);
        h->addStretch(1);
        corpo[10]->addLayout(h);
        navegacao(10, true, "&Avançar >", false);
    }
    // 0: the update of the returned order.
    {
        QWidget* p = Paginas->widget(0);
        corpo[0]->addWidget(titulo(p, "Label_Pagina0", "Atualiza Pedido Devolvido"));
        B_AtualizaPedido = botao(p, "B_AtualizaPedido", "&Atualiza Pedido Devolvido");
        B_AtualizaPedido->setMinimumWidth(220);
        corpo[0]->addWidget(B_AtualizaPedido, 0, Qt::AlignLeft);
        navegacao(0, true, "&Avançar >", false);
    }
    // 1: the rebate instruction.
    {
        QWidget* p = Paginas->widget(1);
        corpo[1]->addWidget(titulo(p, "Label_Pagina1", "Clique no Botão Instrução para realizar o a Concessão de "));
        corpo[1]->addWidget(titulo(p, "Label_Pagina1b", "Abatimento."));
        B_Instrucao = botao(p, "B_Instrucao", "&Instrução");
        corpo[1]->addWidget(B_Instrucao, 0, Qt::AlignLeft);
        navegacao(1, true, nullptr, true);
    }
    // 4: the re-invoicing order.
    {
        QWidget* p = Paginas->widget(4);
        corpo[4]->addWidget(titulo(p, "Label_Pagina4", "Refaturamento"));
        B_GerarPedido = botao(p, "B_GerarPedido", "&Gerar Pedido");
        corpo[4]->addWidget(B_GerarPedido, 0, Qt::AlignLeft);
        navegacao(4, true, "&Avançar >", false);
    }
    // 8: the shipped products of the re-invoicing order.
    {
        QWidget* p = Paginas->widget(8);
        corpo[8]->addWidget(titulo(p, "Label_Pagina8", "Exportação dos Produtos Expedidos"));
        B_ExportacaoProdutos = botao(p, "B_ExportacaoProdutos", "Exportação dos Produtos Expedidos");
        B_ExportacaoManual = botao(p, "B_ExportacaoManual", "Exportação dos Produtos - Manual");
        corpo[8]->addWidget(B_ExportacaoProdutos, 0, Qt::AlignLeft);
        corpo[8]->addWidget(B_ExportacaoManual, 0, Qt::AlignLeft);
        navegacao(8, true, "&Avançar >", false);
    }
    // 11: instruction or payable title.
    {
        QWidget* p = Paginas->widget(11);
        RB_Instrucao = new QRadioButton(QString::fromUtf8("Instrução"), p);
        RB_Instrucao->setObjectName("RB_Instrucao");
        RB_Instrucao->setChecked(true);
        RB_TituloPagar = new QRadioButton(QString::fromUtf8("Título a Pagar"), p);
        RB_TituloPagar->setObjectName("RB_TituloPagar");
        corpo[11]->addWidget(RB_Instrucao);
        corpo[11]->addWidget(RB_TituloPagar);
        navegacao(11, true, "&Avançar >", false);
    }
    // 9: instruction or payable title for the discount.
    {
        QWidget* p = Paginas->widget(9);
        corpo[9]->addWidget(titulo(p, "Label_Pagina9", "Clique no Botão Instrução ou Título Pagar:"));
        auto* h = new QHBoxLayout;
        SpeedButton6 = botao(p, "SpeedButton6", "&Instrução");
        B_TituloPagar = botao(p, "B_TituloPagar", "&Título Pagar");
        h->addWidget(SpeedButton6);
        h->addWidget(B_TituloPagar);
        h->addStretch(1);
        corpo[9]->addLayout(h);
        navegacao(9, true, nullptr, true);
    }
    // 5: the instruction (kinds 2 and 8).
    {
        QWidget* p = Paginas->widget(5);
        corpo[5]->addWidget(
            titulo(p, "Label_Pagina5", "Clique no Botão Instrução para realizar a Instrução desejada."));
        B_Instrucao5 = botao(p, "B_Instrucao5", "&Instrução");
        corpo[5]->addWidget(B_Instrucao5, 0, Qt::AlignLeft);
        navegacao(5, true, nullptr, true);
    }
    // 7: the receivable title (kind 4).
    {
        QWidget* p = Paginas->widget(7);
        corpo[7]->addWidget(titulo(p, "Label_Pagina7", "Clique no botão abaixo para lançar o Título a Receber:"));
        B_TituloReceber = botao(p, "B_TituloReceber", "&Título a Receber");
        corpo[7]->addWidget(B_TituloReceber, 0, Qt::AlignLeft);
        navegacao(7, true, nullptr, true);
    }
    // Pages 2 and 3 have no content and no page leads to them, but they still need their Cancelar
    // button because the loop below uses it on all twelve.
    for (int i : {2, 3}) navegacao(i, false, nullptr, false);

    for (int i = 0; i < 12; ++i) {
        // Not every page has the first three buttons, so each slot is tested. The page number is
        // captured by value, giving each button its own.
        if (B_Voltar[i]) B_Voltar[i]->OnClick = [this, i](QObject*) { Voltar(i); };
        if (B_Avancar[i]) B_Avancar[i]->OnClick = [this, i](QObject*) { Avancar(i); };
        if (B_Concluir[i]) B_Concluir[i]->OnClick = [this, i](QObject*) { Concluir(i); };
        B_Cancelar[i]->OnClick = [this, i](QObject*) { Cancelar(i); };
    }
    b_motivo->OnClick = [this](QObject* s) { b_motivoClick(s); };
    Edit_Motivo->OnExit = [this](QObject* s) { Edit_MotivoExit(s); };
    b_cadastroMotivo->OnClick = [this](QObject* s) { b_cadastroMotivoClick(s); };
    b_pedidoAbatimento->OnClick = [this](QObject* s) { b_pedidoAbatimentoClick(s); };
    B_AtualizaPedido->OnClick = [this](QObject* s) { B_AtualizaPedidoClick(s); };
    B_Instrucao->OnClick = [this](QObject* s) { B_InstrucaoClick(s); };
    // Pages 1 and 5 run the same instruction step, so one handler serves both buttons.
    B_Instrucao5->OnClick = [this](QObject* s) { B_InstrucaoClick(s); };
    SpeedButton6->OnClick = [this](QObject* s) { SpeedButton6Click(s); };
    B_TituloPagar->OnClick = [this](QObject* s) { B_TituloPagarClick(s); };
    B_TituloReceber->OnClick = [this](QObject* s) { B_TituloReceberClick(s); };
    B_ExportacaoManual->OnClick = [this](QObject* s) { B_ExportacaoManualClick(s); };
    B_ExportacaoProdutos->OnClick = [this](QObject* s) { B_ExportacaoProdutosClick(s); };
    B_GerarPedido->OnClick = [this](QObject* s) { B_GerarPedidoClick(s); };
    setFixedSize(560, 240);
}

// Single access point to the return being processed. Throws when no return screen is open, so the
// callers need no null check.
shipments::ContextoDevolucaoMercadoria& TF_DevolucaoMercadoriaAssistente::contexto() const {
    if (!F_DevolucaoMercadoria) throw std::runtime_error("Nenhuma devolução aberta.");
    return *F_DevolucaoMercadoria;
}

int TF_DevolucaoMercadoriaAssistente::PaginaAtual() const { return Paginas->currentIndex(); }
void TF_DevolucaoMercadoriaAssistente::MostraPagina(int pagina) { Paginas->setCurrentIndex(pagina); }

// Resets the wizard and picks the first page. Kind 2 goes straight to the instruction on page 5,
// with Concluir off until instrucao has run; the others start at the reason on page 6, with
// Avancar off until Edit_MotivoExit accepts a code.
void TF_DevolucaoMercadoriaAssistente::FormShow(QObject*) {
    ContextoDevolucaoMercadoria& d = contexto();
    // Zero stands for no rebate order; B_AtualizaPedidoClick turns it into a null value.
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    v_controla_numeracao_pedido = RetornaConfiguracao("controla_numeracao_pedido").toInt();
    if (d.tipo == 2) {
        MostraPagina(5);
        B_Voltar[5]->setEnabled(false);
        B_Concluir[5]->setEnabled(false);
    } else {
        MostraPagina(6);
        B_Avancar[6]->setEnabled(false);
    }
    B_Voltar[0]->setEnabled(false);
    B_Avancar[0]->setEnabled(false);
    d.assistente_aberto = 1;
}

void TF_DevolucaoMercadoriaAssistente::FormKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    // Enter checks the reason without the focus having to leave the field.
    if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Edit_Motivo->hasFocus()) Edit_MotivoExit(Edit_Motivo);
    // F3 opens the search that belongs to the page on show, and does nothing on pages without one.
    if (Key == Qt::Key_F3 && PaginaAtual() == 6) b_motivo->Click();
    if (Key == Qt::Key_F3 && PaginaAtual() == 10) b_pedidoAbatimento->Click();
}

void TF_DevolucaoMercadoriaAssistente::b_motivoClick(QObject*) {
    const QVariant v = F_PesquisaGlobal2->Open(
        QString::fromUtf8("select /* PRG #5123 */ codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\" "
                          "from karvo_ven.motivo_devolucao_venda"),
        1, 2, 1, pgWordSearch);
    // A search closed without a choice leaves the reason as it was.
    if (v.isNull()) return;
    Edit_Motivo->setText(QString::number(v.toLongLong()));
    Edit_MotivoExit(Edit_Motivo);
}

// Checks the typed reason and opens or blocks page 6 accordingly. Blank or "0" skips the query and
// leaves descricao null; a code with a row shows its description and enables Avancar. Returns
// whether the reason was accepted.
bool TF_DevolucaoMercadoriaAssistente::Edit_MotivoExit(QObject*) {
    const QString codigo = Edit_Motivo->Text().trimmed();
    QVariant descricao;
    if (!zero(codigo))
        descricao = sessao().scalar(QStringLiteral("SELECT DESCRICAO FROM KARVO_VEN.MOTIVO_DEVOLUCAO_VENDA "
                                                   "WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :C"),
                                    {{"C", codigo.toLongLong()}});
    // A code that names no reason is refused as an empty one.
    if (zero(codigo) || descricao.isNull()) {
        Lb_Motivo->setCaption({});
        B_Avancar[6]->setEnabled(false);
        MessageDlg(QString::fromUtf8(kMotivo), mtInformation, mbOK);
        Edit_Motivo->setFocus();
        return false;
    }
    Lb_Motivo->setCaption(descricao.toString());
    B_Avancar[6]->setEnabled(true);
    return true;
}

void TF_DevolucaoMercadoriaAssistente::b_cadastroMotivoClick(QObject*) {
    auto* f = TForm::Create<TF_MotivoDevolucao>(this);
    Libera<TF_MotivoDevolucao> libera{f};
    f->ShowModal();
}

// Accepts the rebate order after checking it against the client of the return and the
// representative of the returned order. The number is kept only when accepted, and this is the one
// place that enables Avancar on page 10.
void TF_DevolucaoMercadoriaAssistente::validaPedidoAbatimento(const QVariant& v) {
    const ContextoDevolucaoMercadoria& d = contexto();
    hostdb::Session& s = sessao();
    const bool ok =
        ValidaPedidoAbatimento(s, d.codigo_cliente_devolucao, RepresentantePedido(s, d.sequencialPedido), v);
    if (ok) sequencial_pedido_abatimento = v;
    B_Avancar[10]->setEnabled(ok);
}

void TF_DevolucaoMercadoriaAssistente::b_pedidoAbatimentoClick(QObject*) {
    const ContextoDevolucaoMercadoria& d = contexto();
    const QVariant v = F_PesquisaGlobal2->Open(
        SqlPedidosAbatimento(d.codigo_cliente_devolucao, RepresentantePedido(sessao(), d.sequencialPedido)), 1, 1, 4,
        pgWordSearch);
    if (v.isNull()) return;
    Edit_PedidoAbatimento->setText(QString::number(v.toLongLong()));
    validaPedidoAbatimento(v.toLongLong());
}

// Writes the return to the database, the step that the later pages build on. On success the update
// button and Voltar are switched off and Avancar on, so the same return is not updated twice; on
// failure the user may go back or try again.
void TF_DevolucaoMercadoriaAssistente::B_AtualizaPedidoClick(QObject*) {
    // Sets the update button from atualiza_item on every way out, including a "no" to the
    // question. After a success the flag is true and the button stays off; after an error it is
    // false and the button comes back.
    struct Botao {
        TF_DevolucaoMercadoriaAssistente* f;
        ~Botao() { f->B_AtualizaPedido->setEnabled(!f->atualiza_item); }
    } botao{this};
    if (MessageDlg("Confirma atualização do pedido? ", mtConfirmation, mbYesNo) != mrYes) return;
    ContextoDevolucaoMercadoria& d = contexto();
    try {
        // Kept in a member because instrucao needs the same value later to find its order.
        tipo_devolucao = LetraDevolucao(d.tipo, d.quebraPeso);
        const QVariant abatimento = zero(sequencial_pedido_abatimento) ? QVariant() : sequencial_pedido_abatimento;
        // The id goes into the shared context, where tituloPagar picks it up to link the payable
        // title.
        d.idDevolucao = AtualizaPedidoDevolvido(sessao(), d, Edit_Motivo->Text().trimmed().toLongLong(),
                                                tipo_devolucao, abatimento);
    } catch (const std::exception& e) {
        // What this update wrote is undone; the reason is shown and the
        // button can be pressed again.
        atualiza_item = false;
        B_Avancar[0]->setEnabled(false);
        B_Voltar[0]->setEnabled(true);
        MessageDlg(QString::fromUtf8("Erro ao atualizar o pedido devolvido:\n") + QString::fromUtf8(e.what()), mtError,
                   mbOK);
        return;
    }
    MessageDlg(QString::fromUtf8("Processamento Concluído!"), mtInformation, mbOK);
    atualiza_item = true;
    B_Voltar[0]->setEnabled(false);
    B_Avancar[0]->setEnabled(true);
}

// Opens the instruction form already narrowed to the open titles of one order, for pages 1, 5 and
// 9. The caller needs no result: closing the form is enough to unlock Concluir.
void TF_DevolucaoMercadoriaAssistente::instrucao() {
    ContextoDevolucaoMercadoria& d = contexto();
    // Runs however the step ends. The three pages share this method, so the buttons of all of them
    // are set whichever one is on show; Voltar on page 5 is left as it was.
    struct Botoes {
        TF_DevolucaoMercadoriaAssistente* f;
        ~Botoes() {
            for (int i : {1, 5, 9}) f->B_Concluir[i]->setEnabled(true);
            for (int i : {1, 9}) f->B_Voltar[i]->setEnabled(false);
        }
    } botoes{this};
    hostdb::Session& s = sessao();
    // The order whose titles are listed may differ from the returned one, as the kind and the
    // rebate order also enter into the choice.
    const QVariant pedido = PedidoInstrucao(s, d, tipo_devolucao, sequencial_pedido_abatimento);
    auto* f = TForm::Create<TF_Instrucao_Titulo>(this);
    Libera<TF_Instrucao_Titulo> libera{f};
    f->devolucao = true;
    // A copy, so that replacing the order number here does not change the returned order in the
    // shared context.
    receivables::lote::ContextoDevolucao c = d;
    c.sequencialPedido = pedido;
    f->contextoDevolucao = c;
    f->Q_Titulo->Close();
    // The statement is replaced before the parameter is set, so the text in the context has to
    // contain SEQUENCIAL_PEDIDO.
    f->Q_Titulo->SQL().setText(d.sql_titulos_abertos);
    f->Q_Titulo->ParamByName("SEQUENCIAL_PEDIDO")->setValue(pedido);
    f->Q_Titulo->Open();
    // The filters and the search are locked, which keeps the list on the titles just loaded.
    for (QWidget* w : std::initializer_list<QWidget*>{f->ComboBox1, f->ComboBox2, f->CheckBox1, f->DBLookupComboBox1,
                                                     f->B_Pesquisa, f->b_seleciona})
        w->setEnabled(false);
    const QVariant codigo = CodigoInstrucaoDevolucao(d);
    // Without a code for this return, the instruction field is not filled in.
    if (!zero(codigo)) {
        f->Edit_Instrucao->setText(QString::number(codigo.toLongLong()));
        f->Lb_Instrucao->setCaption(
            BuscaCampo("KARVO_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA", {}, codigo).toString());
    }
    // Declared after libera, so the flag is cleared while the form still exists.
    struct Sinal {
        TF_Instrucao_Titulo* f;
        ~Sinal() { f->devolucao = false; }
    } sinal{f};
    f->ShowModal();
}

void TF_DevolucaoMercadoriaAssistente::B_InstrucaoClick(QObject*) { instrucao(); }

void TF_DevolucaoMercadoriaAssistente::SpeedButton6Click(QObject*) {
    // On page 9 the instruction and the payable title exclude each other: starting one disables
    // the button of the other.
    B_TituloPagar->setEnabled(false);
    instrucao();
}

// Lets the user enter a payable title for the value of the return and links it to the return.
// Returns true only when a saved title was found and linked; the callers use this to lock the way
// back and to offer the conclusion.
bool TF_DevolucaoMercadoriaAssistente::tituloPagar() {
    ContextoDevolucaoMercadoria& d = contexto();
    hostdb::Session& s = sessao();
    // Cleared first, so that a title from an earlier attempt is not linked again.
    gerou_titulo = 0;
    {
        auto* lista = TForm::Create<TF_Titulo_Pagar>(this);
        Libera<TF_Titulo_Pagar> libera{lista};
        lista->Q_Empresa->Close();
        lista->Q_Empresa->Open();
        lista->Q_TituloPagar->Close();
        // Takes the company from Q_Empresa, which therefore has to be open before this query.
        lista->Q_TituloPagar->ParamByName("EMPRESA")->setValue(lista->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
        lista->Q_TituloPagar->ParamByName("CHAVE")->setValue(0);
        lista->Q_TituloPagar->Open();
        // The list carries the return's company, supplier and value; they are set before the new
        // record starts below.
        lista->utiliza_devolucao = 1;
        lista->v_EmpresaDevolucao = d.codigo_empresa_devolucao;
        lista->v_ClienteDevolucao = d.codigo_fornecedor_devolucao;
        lista->v_ValorDevolucao = d.valor_devolucao;
        lista->Detalhe->AtivaOuDesativa = true;
        lista->Detalhe->b_parcela->setEnabled(false);
        // The title counts only once its row was posted and is read back:
        // one closed unsaved leaves nothing to link.
        QVariant chave;
        TQuery* q = lista->Q_TituloPagar;
        // The form's own handler is kept, called first by the replacement and put back at the end.
        const auto aposGravar = q->AfterPost;
        q->AfterPost = [&chave, aposGravar](TDataSet* t) {
            if (aposGravar) aposGravar(t);
            chave = t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
        };
        // Takes the replacement off before chave, which it refers to, goes out of scope and before
        // the form is freed.
        struct Restaura {
            TQuery* q;
            TDataSetNotifyEvent e;
            ~Restaura() { q->AfterPost = e; }
        } restaura{q, aposGravar};
        lista->Detalhe->NovoRegistro(q);
        // Two conditions: nothing may remain unapplied in the cache, and the key noted after the
        // post has to be found in the database. If either fails the value is null, gerou_titulo
        // stays 0 and the method returns false.
        const QVariant gravado = q->UpdatesPending() ? QVariant() : TituloPagarGravado(s, chave);
        if (!gravado.isNull()) gerou_titulo = gravado;
    }
    if (zero(gerou_titulo)) return false;
    // Runs after the list form has been freed, and needs the id stored by B_AtualizaPedidoClick.
    LigaTituloPagar(s, d.idDevolucao, gerou_titulo);
    return true;
}

void TF_DevolucaoMercadoriaAssistente::B_TituloPagarClick(QObject*) {
    SpeedButton6->setEnabled(false);
    const bool gerou = tituloPagar();
    // Once a title is linked, the way back is closed and the update and Cancelar buttons of page 0
    // are disabled. Concluir becomes available with or without a title.
    B_Voltar[9]->setEnabled(!gerou);
    B_Cancelar[0]->setEnabled(!gerou);
    B_AtualizaPedido->setEnabled(!gerou);
    B_Concluir[9]->setEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick(QObject*) {
    {
        auto* lista = TForm::Create<TF_Titulo_Receber_Novo>(this);
        Libera<TF_Titulo_Receber_Novo> libera{lista};
        lista->Q_Empresa->Close();
        lista->Q_Empresa->Open();
        lista->Q_Titulo_Receber->Close();
        lista->Q_Titulo_Receber->ParamByName("EMPRESA")->setValue(lista->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value());
        lista->Q_Titulo_Receber->ParamByName("CHAVE")->setValue(0);
        // The three status filters are all switched on.
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) lista->Q_Titulo_Receber->ParamByName(p)->setValue("S");
        lista->Q_Titulo_Receber->Open();
        // Both flags are set before the new title is started below, and the wizard's own one is
        // cleared again when the block ends.
        titulo_devolucao = true;
        lista->Detalhe->titulo_devolucao = true;
        struct Sinal {
            TF_DevolucaoMercadoriaAssistente* f;
            ~Sinal() { f->titulo_devolucao = false; }
        } sinal{this};
        // Goes through the list's own button, so the new title starts the way it does when the
        // user presses it there.
        lista->B_Novo->Click();
    }
    B_Concluir[7]->setEnabled(true);
}

// Moves the shipped boxes from the returned order to the new one. A full return asks once and then
// moves everything without showing the form to the user; a partial one opens the form with both
// orders filled in.
void TF_DevolucaoMercadoriaAssistente::B_ExportacaoProdutosClick(QObject*) {
    const ContextoDevolucaoMercadoria& d = contexto();
    // The source is the returned order and the destination the member pedido, which has to hold
    // the new order by now.
    const qint64 origem = d.sequencialPedido.toLongLong(), destino = pedido.toLongLong();
    if (d.integral &&
        MessageDlg(QString::fromUtf8("Deseja exportar todas as caixas do pedido origem (") + QString::number(origem) +
                       QStringLiteral(") para o pedido destino (") + QString::number(destino) +
                       QStringLiteral(") gerado?"),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    auto* f = TForm::Create<TF_ExportacaoProdutosExpedidos>(this);
    TF_ExportacaoProdutosExpedidos* anterior = F_ExportacaoProdutosExpedidos;
    // The global pointer refers to this instance while it works; Global then restores whatever was
    // there before.
    F_ExportacaoProdutosExpedidos = f;
    struct Global {
        TF_ExportacaoProdutosExpedidos* anterior;
        ~Global() { F_ExportacaoProdutosExpedidos = anterior; }
    } global{anterior};
    // Declared after global, so the form is freed first and the pointer is restored afterwards.
    Libera<TF_ExportacaoProdutosExpedidos> libera{f};
    f->executandoDevolucao = true;
    f->nedtPedOrigem->setValue(origem);
    // The values are set in code, so the exit handlers are called by hand, the origin before the
    // destination.
    f->nedtPedOrigemExit(f->nedtPedOrigem);
    f->nedtPedDestino->setValue(destino);
    f->nedtPedDestinoExit(f->nedtPedDestino);
    if (!d.integral) {
        f->ShowModal();
        return;
    }
    // Its showing runs, then every box of the returned order moves.
    f->Show();
    f->Hide();
    f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
    f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
    f->btnOrigemDestinoTodos->Click();
}

void TF_DevolucaoMercadoriaAssistente::B_ExportacaoManualClick(QObject*) {
    auto* f = TForm::Create<TF_DevolucaoExportacaoProdutosManual>(this);
    Libera<TF_DevolucaoExportacaoProdutosManual> libera{f};
    f->ShowModal();
}

// Creates the re-invoicing order from the returned one. Q_Pedido is handed to the entry form and
// opened on the returned order before the new record is started.
void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick(QObject*) {
    const ContextoDevolucaoMercadoria& d = contexto();
    // Created only once the form exists. From then on, however the entry ends, page 4 can be left
    // forwards only.
    struct Botoes {
        TF_DevolucaoMercadoriaAssistente* f;
        ~Botoes() {
            f->B_Voltar[4]->setEnabled(false);
            f->B_Avancar[4]->setEnabled(true);
        }
    };
    auto* f = TForm::Create<TF_DevolucaoDigitacaoPedido>(this);
    Libera<TF_DevolucaoDigitacaoPedido> libera{f};
    Botoes botoes{this};
    f->LigaPedido(Q_Pedido);
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->setValue(d.sequencialPedido);
    Q_Pedido->Open();
    // List key 0 is where the manual export screen and its search look for their order numbers.
    // The call has to stay ahead of the new record.
    LimpaClausulaIn(0);
    f->NovoRegistro(Q_Pedido);
}

// Opens the receipt form for the client of the return, with the filters filled in and then locked.
void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick(QObject*) {
    const ContextoDevolucaoMercadoria& d = contexto();
    auto* f = TForm::Create<TF_Recebimento_Titulo>(this);
    F_Recebimento_Titulo = f;
    // The order matters: the flag is cleared while the form exists, the global pointer is emptied
    // only if it still refers to this form, and freeing comes last.
    struct Limpa {
        TF_Recebimento_Titulo* f;
        ~Limpa() {
            f->devolucao = false;
            if (F_Recebimento_Titulo == f) F_Recebimento_Titulo = nullptr;
            f->Free();
        }
    } limpa{f};
    f->devolucao = true;
    f->devolucao_integral = d.integral;
    f->Q_Local->Close();
    // Q_Local runs the same statement as the company query, so the text is copied before it is
    // opened.
    f->Q_Local->SQL().setText(f->Q_Empresa->SQL().Text());
    f->Q_Local->Open();
    f->DBLookupComboBox1->setKeyValue(0);
    f->DBLookupComboBox3->setKeyValue(0);
    f->DataBase->setDate(hostdb::clock::today());
    f->ComboBox1->setItemIndex(2);
    // Called by hand after the index is set in code, so that the form reacts to the choice.
    f->ComboBox1Change(f->ComboBox1);
    f->Edit2->setText(d.codigo_cliente_devolucao.toString());
    f->Label2->setCaption(
        BuscaCampo("KARVO_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", {}, d.codigo_cliente_devolucao).toString());
    // Locked last, after every value is in place.
    for (QWidget* w : std::initializer_list<QWidget*>{f->DBLookupComboBox1, f->DBLookupComboBox3, f->DataBase,
                                                     f->ComboBox1, f->Edit2, f->Edit_Mes, f->b_cliente})
        w->setEnabled(false);
    f->ShowModal();
}

// Single exit of the wizard. The outcome goes into the context before the form closes, for the
// return screen to read. ModalResult ends a modal showing; otherwise the form has to be closed
// explicitly.
void TF_DevolucaoMercadoriaAssistente::finaliza(bool concluido) {
    contexto().concluido = concluido;
    ModalResult = concluido ? mrOk : mrCancel;
    if (!Modal()) Close();
}

void TF_DevolucaoMercadoriaAssistente::Concluir(int pagina) {
    // For kind 4, Avancar gives this button the caption "&Avançar >". It then differs from
    // kConcluir, so the press leads to the receivable title on page 7, where Concluir waits for
    // B_TituloReceberClick. With the caption "&Concluir" the wizard ends.
    if (pagina == 1 && B_Concluir[1]->Caption() != QLatin1String(kConcluir)) {
        MostraPagina(7);
        B_Concluir[7]->setEnabled(false);
        return;
    }
    finaliza(true);
}

// Gives up the return by removing its items one by one, then closes with a negative outcome. Page
// 6 comes before the order update and is left without the warning.
void TF_DevolucaoMercadoriaAssistente::Cancelar(int pagina) {
    ContextoDevolucaoMercadoria& d = contexto();
    if (pagina != 6 && MessageDlg(QString::fromUtf8(kCancelamento), mtWarning, mbYesNo) != mrYes) return;
    while (!d.itens_devolvidos.empty()) {
        const size_t antes = d.itens_devolvidos.size();
        d.removeItemAtual();
        // Stops when a removal did not shrink the list, which would otherwise loop forever: sizes
        // 3, 2, 2 end after the second call.
        if (d.itens_devolvidos.size() >= antes) break;
    }
    finaliza(false);
}

void TF_DevolucaoMercadoriaAssistente::Voltar(int pagina) {
    const int tipo = contexto().tipo;
    switch (pagina) {
    case 10: MostraPagina(6); break;
    case 0: MostraPagina(6); break;
    case 1:
    case 5:
    // These pages are reached from page 11 for kind 1 and from page 0 for the others, so the way
    // back depends on the kind.
    case 9: MostraPagina(tipo == 1 ? 11 : 0); break;
    case 4: MostraPagina(0); break;
    case 8:
        MostraPagina(4);
        // Page 8 comes after the new order, so page 4 is shown again as B_GerarPedidoClick left
        // it: forwards only.
        B_Voltar[4]->setEnabled(false);
        B_Avancar[4]->setEnabled(true);
        break;
    case 11: MostraPagina(8); break;
    case 7:
        MostraPagina(1);
        B_Voltar[1]->setEnabled(true);
        // Back on page 1, Concluir stays off until instrucao runs again.
        B_Concluir[1]->setEnabled(false);
        break;
    default: break;
    }
}

// Chooses the page that follows, from the current page and the kind. Each branch also sets the
// buttons of the page it opens, since a page may be shown again with the state of an earlier pass.
// For kind 1 the path is 6, 0, 4, 8, 11 and then page 1 or a payable title.
void TF_DevolucaoMercadoriaAssistente::Avancar(int pagina) {
    ContextoDevolucaoMercadoria& d = contexto();
    const int tipo = d.tipo;
    switch (pagina) {
    case 6:
        if (tipo == 8) {
            // Kind 8 first needs the sale that takes the rebate; Avancar there stays off until an
            // order passes the check.
            MostraPagina(10);
            B_Avancar[10]->setEnabled(false);
            B_Voltar[10]->setEnabled(true);
            B_Cancelar[10]->setEnabled(true);
        } else if (tipo != 5 && tipo != 2) {
            MostraPagina(0);
            B_Voltar[0]->setEnabled(true);
            B_Avancar[0]->setEnabled(false);
        }
        break;
    case 10: MostraPagina(0); break;
    case 0:
        switch (tipo) {
        case 0:
        case 3:
            MostraPagina(1);
            B_Voltar[1]->setEnabled(true);
            // The caption is set each time because kind 4 uses the same button under another text.
            B_Concluir[1]->setCaption(kConcluir);
            B_Concluir[1]->setEnabled(false);
            break;
        case 1:
            MostraPagina(4);
            B_Voltar[4]->setEnabled(true);
            B_Avancar[4]->setEnabled(false);
            break;
        // Page 9 starts with both choices open and Concluir off; using either one enables it.
        case 6:
            MostraPagina(9);
            SpeedButton6->setEnabled(true);
            B_TituloPagar->setEnabled(true);
            B_Concluir[9]->setEnabled(false);
            break;
        case 4:
            // A returned order in this category ends here, with neither an instruction nor a
            // receivable title.
            if (CategoriaBonificacao(sessao(), d.sequencialPedido)) {
                finaliza(true);
                return;
            }
            MostraPagina(1);
            // Tells Concluir to lead from page 1 to page 7 instead of ending the wizard.
            B_Concluir[1]->setCaption("&Avançar >");
            B_Concluir[1]->setEnabled(false);
            break;
        case 7: {
            // Kind 7 stays on page 0 and uses this button twice. The first press opens the payable
            // title; if one was linked, the caption becomes "&Concluir" and the next press ends
            // the wizard. If none was, the caption is "&Avançar" and another press tries again.
            if (B_Avancar[0]->Caption() == QLatin1String(kConcluir)) {
                finaliza(true);
                return;
            }
            const bool gerou = tituloPagar();
            B_Avancar[0]->setCaption(gerou ? kConcluir : "&Avançar");
            B_Avancar[0]->setEnabled(true);
            // With a title linked, going back, cancelling and updating are all switched off, which
            // leaves the conclusion.
            for (TSpeedButton* b : {B_Voltar[0], B_Cancelar[0], B_AtualizaPedido}) b->setEnabled(!gerou);
            break;
        }
        case 8:
            MostraPagina(5);
            B_Voltar[5]->setEnabled(true);
            B_Concluir[5]->setEnabled(false);
            break;
        default: break;
        }
        break;
    case 4:
        MostraPagina(8);
        // The manual export is offered only when the invoicing calculation is configured as
        // METODO_E. The setting is read on each entry to the page.
        B_ExportacaoManual->setVisible(RetornaConfiguracao("CALCULO_FATURAMENTO").toString() == u"METODO_E");
        break;
    case 8:
        MostraPagina(11);
        for (TSpeedButton* b : {B_Voltar[11], B_Avancar[11], B_Cancelar[11]}) b->setEnabled(true);
        break;
    case 11:
        // The same double use as for kind 7: the caption is "&Concluir" only after a payable title
        // was linked on this page.
        if (B_Avancar[11]->Caption() == QLatin1String(kConcluir)) {
            d.assistente_aberto = 0;
            finaliza(true);
            return;
        }
        if (RB_Instrucao->isChecked()) {
            MostraPagina(1);
            B_Voltar[1]->setEnabled(true);
            B_Concluir[1]->setCaption(kConcluir);
            B_Concluir[1]->setEnabled(false);
        } else {
            // The title is entered without leaving page 11. With one linked, Voltar is disabled
            // and the next press concludes; without one, the user can retry or choose the
            // instruction instead.
            const bool gerou = tituloPagar();
            B_Avancar[11]->setCaption(gerou ? kConcluir : "&Avançar");
            B_Avancar[11]->setEnabled(true);
            B_Voltar[11]->setEnabled(!gerou);
            B_Cancelar[11]->setEnabled(true);
        }
        break;
    default: break;
    }
}
