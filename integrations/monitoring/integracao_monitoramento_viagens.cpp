/*
 * Builds the window around FrameMonitoramentoViagens, which does the integration work while this
 * class supplies the widgets. A button's OnClick leads to a handler of the frame, directly or
 * through a method of the form. The frame's output comes back through the overrides escreveMemo
 * and escreveRequest, which fill the visible pane and a hidden memo. FormShow runs the form's base
 * first, then the frame, and fills the labels last from the frame's data.
 */
#include "integrations/monitoring/integracao_monitoramento_viagens.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/base_layout.h"
#include "framework/forms/layout_helpers.h"

#include <data/data.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/services.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QVBoxLayout>

TF_IntegracaoMonitoramentoViagens* F_IntegracaoMonitoramentoViagens = nullptr;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The data module is touched only when no session is given, so a caller that passes one doesn't
// need DataModule_Library to exist.
hostdb::Session& sessaoPadrao(hostdb::Session* s) { return s ? *s : *DataModule_Library->Database1->Handle(); }

}  // namespace

TF_IntegracaoMonitoramentoViagens::TF_IntegracaoMonitoramentoViagens(QWidget* owner, hostdb::Session* sessao)
    : TF_Single_Form5(owner), FrameMonitoramentoViagens(sessaoPadrao(sessao)) {
    setObjectName("F_IntegracaoMonitoramentoViagens");
    setCaption(caption());

    auto* corpo = new QWidget(this);
    auto* v = new QVBoxLayout(corpo);
    pnlRomaneio = new TPanel(corpo);
    pnlRomaneio->setObjectName("pnlRomaneio");
    auto* dados = new QHBoxLayout(pnlRomaneio);
    lblPlaca = fw::label(pnlRomaneio, "lblPlaca", "");
    lblTransportador = fw::label(pnlRomaneio, "lblTransportador", "Transportador:");
    lblRomaneio = fw::label(pnlRomaneio, "lblRomaneio", "Romaneio:");
    for (TLabel* l : {lblPlaca, lblTransportador, lblRomaneio}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    dados->addWidget(lblPlaca);
    dados->addSpacing(24);
    dados->addWidget(lblTransportador, 1);
    dados->addWidget(lblRomaneio);
    v->addWidget(pnlRomaneio);

    gbOperacoes = new TGroupBox(corpo, u8("Operações"));
    gbOperacoes->setObjectName("gbOperacoes");
    auto* botoes = new QHBoxLayout(gbOperacoes);
    // The button is taken by reference to its pointer, so the helper sets the member itself. The
    // buttons sit in the row in the order of the calls below, and hidden ones take no room.
    const auto botao = [&](TBitBtn*& b, const char* nome, const char* legenda, bool visivel) {
        b = new TBitBtn(gbOperacoes, u8(legenda));
        b->setObjectName(nome);
        b->setVisible(visivel);
        botoes->addWidget(b);
    };
    botao(btn_Envia, "btn_Envia", "Envia", true);
    botao(btnCorrige, "btnCorrige", "Resolve", true);
    botao(btnCancela, "btnCancela", "Cancela", true);
    botao(btnEnviaCarga, "btnEnviaCarga", "Envia Carga", false);
    botao(btnProcessaRetorno, "btnProcessaRetorno", "Processa Retorno", false);
    botao(btnCancelaRota, "btnCancelaRota", "Cancelar Rotas", false);
    botao(btnEnviaPedidos, "btnEnviaPedidos", "Envia Pedidos", false);
    botao(btnApisulEnvia, "btnApisulEnvia", "Envia Apisul", false);
    botao(btnApisulCancela, "btnApisulCancela", "Cancela Apisul", false);
    botao(btnApisulBusca, "btnApisulBusca", "Busca Apisul", false);
    botoes->addStretch(1);
    v->addWidget(gbOperacoes);

    memoRetorno = new QTextEdit(corpo);
    memoRetorno->setObjectName("memoRetorno");
    memoRetorno->setReadOnly(true);
    v->addWidget(memoRetorno, 1);
    mmRequest = new TMemo(corpo);
    mmRequest->setObjectName("mmRequest");
    mmRequest->setVisible(false);
    v->addWidget(mmRequest);
    fw::layoutOf(this)->addWidget(corpo, 1);

    // These three go through the form's own methods, because btnCancelaClick there asks for
    // confirmation before it calls the frame.
    btn_Envia->OnClick = [this](QObject* s) { btn_EnviaClick(s); };
    btnCorrige->OnClick = [this](QObject* s) { btnCorrigeClick(s); };
    btnCancela->OnClick = [this](QObject* s) { btnCancelaClick(s); };
    btnEnviaCarga->OnClick = [this](QObject*) { FrameMonitoramentoViagens::btnEnviaCargaClick(); };
    btnProcessaRetorno->OnClick = [this](QObject*) { FrameMonitoramentoViagens::btnProcessaRetornoClick(); };
    btnCancelaRota->OnClick = [this](QObject*) { FrameMonitoramentoViagens::btnCancelaRotaClick(); };
    btnEnviaPedidos->OnClick = [this](QObject*) { FrameMonitoramentoViagens::btnEnviaPedidosClick(); };

    // The keys repeat the object names set above, and each list holds the Portuguese, Spanish and
    // English text in that order. A renamed widget needs its key changed too.
    fw::captions(siLang_F_Single_Form5,
                 {{"F_IntegracaoMonitoramentoViagens",
                   {"Integração Monioramento de Viagem", "Integración Monitoreo de Viaje", "Trip Monitoring Integration"}},
                  {"gbOperacoes", {"Operações", "Operaciones", "Operations"}},
                  {"btn_Envia", {"Envia", "Envía", "Send"}},
                  {"btnCorrige", {"Resolve", "Resuelve", "Resolve"}},
                  {"btnCancela", {"Cancela", "Cancela", "Cancel"}}});
    resize(760, 480);
}

TF_IntegracaoMonitoramentoViagens::~TF_IntegracaoMonitoramentoViagens() {
    // Another window may be the one the global points to, so it is cleared only when it is this
    // one; otherwise it would be left pointing to a destroyed form.
    if (F_IntegracaoMonitoramentoViagens == this) F_IntegracaoMonitoramentoViagens = nullptr;
}

void TF_IntegracaoMonitoramentoViagens::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    FrameMonitoramentoViagens::FormShow();
    setCaption(caption());
    const auto& r = romaneio;
    // The labels are filled after the frame's FormShow has run. Without a shipment the plate is
    // blank and the other two keep only their prefix.
    lblPlaca->setText(r.encontrado ? r.placa_veiculo : QString());
    // PathFind shows the driver's code, the others the driver's entity.
    const QVariant id = layout_integracao == QLatin1String("P") ? r.codigo_motorista : r.id_entidade_motorista;
    // Format 'f' with no decimals writes the id in full: 1234567 stays 1234567, where the default
    // format would give 1.23457e+06.
    lblTransportador->setText(u8("Transportador: ") +
                              (r.encontrado ? QString::number(id.toDouble(), 'f', 0) + QStringLiteral(" - ") + r.nome
                                            : QString()));
    lblRomaneio->setText(u8("Romaneio: ") + (r.encontrado ? QString::number(vSequencialRomaneio, 'f', 0) : QString()));
}

// The class name is needed: this method hides the frame's method of the same name, so a plain call
// without an argument would not compile.
void TF_IntegracaoMonitoramentoViagens::btn_EnviaClick(QObject*) { FrameMonitoramentoViagens::btn_EnviaClick(); }

void TF_IntegracaoMonitoramentoViagens::btnCorrigeClick(QObject*) { FrameMonitoramentoViagens::btnCorrigeClick(); }

void TF_IntegracaoMonitoramentoViagens::btnCancelaClick(QObject*) {
    // Any answer but Yes, closing the dialog included, leaves without calling the frame.
    if (MessageDlg(u8("Atenção! Confirma o cancelamento?!"), mtConfirmation, mbYes | mbNo) != mrYes) return;
    FrameMonitoramentoViagens::btnCancelaClick();
}

void TF_IntegracaoMonitoramentoViagens::escreveMemo(const QString& texto, const QColor& cor) {
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(cor == clBlack ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(memoRetorno->document());
    cursor.movePosition(QTextCursor::End);
    // The two line breaks leave a blank line after each text, so the next one starts on a line of
    // its own.
    cursor.insertText(texto + QStringLiteral("\n\n"), formato);
    memoRetorno->setTextCursor(cursor);
    memoRetorno->ensureCursorVisible();
    memoRetorno->repaint();
    // Lets the window redraw and pending events run while the frame's call is still in progress.
    QApplication::processEvents();
}

// Replaces the previous request, so the memo holds only the latest one, while memoRetorno keeps
// growing.
void TF_IntegracaoMonitoramentoViagens::escreveRequest(const QString& texto) { mmRequest->setPlainText(texto); }
