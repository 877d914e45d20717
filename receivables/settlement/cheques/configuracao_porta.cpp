/*
 * Shows serial line settings in combo boxes and turns the choices back into a
 * serial::Configuracao. mostra keeps a copy of the settings it receives and selects the matching
 * items; configuracao starts from that copy and overlays what the boxes hold, so mostra has to run
 * first. Parity and flow control travel as item positions, which makes the order of their lists
 * part of the conversion.
 */
#include "receivables/settlement/cheques/configuracao_porta.h"

#include "framework/forms/layout_helpers.h"

#include <ui/controls.h>
#include <ui/lang.h>

#include <QGridLayout>
#include <QSerialPortInfo>

namespace {

// The item text is the value itself: 9600 is looked up as "9600" at index 3 and read back with
// toInt, so the entries must stay plain digits.
const QStringList kVelocidades = {"1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200"};
// mostra selects these by fixed position, while configuracao parses the text, which therefore
// needs the decimal point.
const QStringList kBitsParada = {"1", "1.5", "2"};

// Positions are cast to and from serial::Paridade, so the order must follow the numeric values of
// that enum.
QStringList paridades() {
    return {QStringLiteral("Nenhum"), QStringLiteral("Par"), QString::fromUtf8("Ímpar"), QStringLiteral("Marca"),
            QString::fromUtf8("Espaço")};
}

// Tied by position to serial::Fluxo in the same way as the parities.
const QStringList kFluxos = {"Nenhum", "Hardware", "Software"};

}  // namespace

TF_ConfiguracaoPorta::TF_ConfiguracaoPorta(QWidget* owner) : TFilter5(owner) {
    setObjectName("F_ConfiguracaoPorta");
    setCaption(QString::fromUtf8("Configuração da Porta"));
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    int linha = 0;
    auto caixa = [&](const char* nome, const char* rotulo, const QStringList& itens, bool editavel) {
        auto* c = new TComboBox(corpo, editavel ? csDropDown : csDropDownList);
        c->setObjectName(QLatin1String(nome));
        c->setItems(itens);
        auto* l = fw::label(corpo, (QByteArray("Label_") + nome).constData(), rotulo);
        l->setBuddy(c);
        g->addWidget(l, linha, 0);
        g->addWidget(c, linha++, 1);
        return c;
    };
    cbPorta = caixa("cbPorta", "Porta", {}, true);
    cbVelocidade = caixa("cbVelocidade", "Bits por segundo", kVelocidades, false);
    cbBitsDados = caixa("cbBitsDados", "Bits de dados", {"5", "6", "7", "8"}, false);
    cbBitsParada = caixa("cbBitsParada", "Bits de parada", kBitsParada, false);
    cbParidade = caixa("cbParidade", "Paridade", paridades(), false);
    cbFluxo = caixa("cbFluxo", "Controle de fluxo", kFluxos, false);
    g->setColumnStretch(1, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    fw::captions(siLang_Filter5,
                 {{"F_ConfiguracaoPorta", {"Configuração da Porta", "Configuración del Puerto", "Port Settings"}},
                  {"Label_cbPorta", {"Porta", "Puerto", "Port"}},
                  {"Label_cbVelocidade", {"Bits por segundo", "Bits por segundo", "Bits per second"}},
                  {"Label_cbBitsDados", {"Bits de dados", "Bits de datos", "Data bits"}},
                  {"Label_cbBitsParada", {"Bits de parada", "Bits de parada", "Stop bits"}},
                  {"Label_cbParidade", {"Paridade", "Paridad", "Parity"}},
                  {"Label_cbFluxo", {"Controle de fluxo", "Control de flujo", "Flow control"}}});
    resize(340, 240);
}

void TF_ConfiguracaoPorta::mostra(const serial::Configuracao& c) {
    base_ = c;
    QStringList portas;
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) portas << p.systemLocation();
    // A configured port that the system does not list now still gets an item, placed first.
    if (!c.porta.isEmpty() && !portas.contains(c.porta)) portas.prepend(c.porta);
    cbPorta->setItems(portas);
    cbPorta->setText(c.porta);
    // A speed outside the list gives index -1, no selection, and configuracao then keeps the
    // stored speed.
    cbVelocidade->setItemIndex(kVelocidades.indexOf(QString::number(c.velocidade)));
    // The items start at 5, so 8 data bits selects index 3 and index 3 reads back as 8.
    cbBitsDados->setItemIndex(c.bitsDados - 5);
    cbBitsParada->setItemIndex(c.bitsParada == 1 ? 0 : c.bitsParada == 1.5 ? 1 : 2);
    cbParidade->setItemIndex(int(c.paridade));
    cbFluxo->setItemIndex(int(c.fluxo));
}

serial::Configuracao TF_ConfiguracaoPorta::configuracao() const {
    serial::Configuracao c = base_;
    c.porta = cbPorta->Text().trimmed();
    if (cbVelocidade->ItemIndex() >= 0) c.velocidade = cbVelocidade->Text().toInt();
    if (cbBitsDados->ItemIndex() >= 0) c.bitsDados = cbBitsDados->ItemIndex() + 5;
    if (cbBitsParada->ItemIndex() >= 0) c.bitsParada = cbBitsParada->Text().toDouble();
    if (cbParidade->ItemIndex() >= 0) c.paridade = serial::Paridade(cbParidade->ItemIndex());
    if (cbFluxo->ItemIndex() >= 0) c.fluxo = serial::Fluxo(cbFluxo->ItemIndex());
    return c;
}
