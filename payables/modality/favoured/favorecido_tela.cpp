// The favoured party's bank on the modality form: the account pages' bank
// names, the slip pages' bank and default bar-code type, the Citibank branch,
// the PIX key fields, the supplier update, and the serial bar-code reader.
#include "payables/modality/construtor.h"
#include "payables/modality/favoured/bancos_favorecido.h"
#include "payables/modality/pix/chave_pix.h"
#include "payables/modality/reader/leitor_codbar.h"
#include "payables/modality/slips/boletos.h"
#include "payables/modality/bank_pages/paginas_banco.h"
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/control_switching.h"
#include "framework/search/pesquisa_global.h"
#include "framework/logins/login_ordem_compra.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <serial/porta_serial.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSerialPortInfo>
#include <QTextCursor>

namespace pm = payables::modalidade;
using pm::Construtor;

namespace {

// The form's reads and the supplier update run on the data module's session; the audit row gets a
// sibling of it.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Accepts null, so a findChild result can be passed straight in; a hidden or disabled control
// leaves the focus where it is.
void foca(QWidget* w) {
    if (w && w->isVisible() && w->isEnabled()) w->setFocus();
}

const QString kFalhaFornecedor = QString::fromUtf8("Não foi possível atualizar os dados no cad. do forncedor!");

// Our set-up dialog of the reader's port; the settings last while the form does.
bool dialogoPorta(QWidget* owner, serial::Configuracao& c) {
    QDialog d(owner);
    d.setObjectName("ConfiguraPortaLeitor");
    d.setWindowTitle(QString::fromUtf8("Configuração da Porta"));
    auto* f = new QFormLayout(&d);
    auto* porta = new QComboBox(&d);
    // Editable, so that a port the system does not list can be typed, and the configured one still
    // shows when its device is absent.
    porta->setEditable(true);
    for (const QSerialPortInfo& i : QSerialPortInfo::availablePorts()) porta->addItem(i.systemLocation());
    porta->setEditText(c.porta);
    // A current value that is not among the items leaves the first one selected. Stop bits match
    // because QString::number gives "2" for 2.0 and "1.5" for 1.5.
    auto lista = [&](const QStringList& itens, const QString& atual) {
        auto* b = new QComboBox(&d);
        b->addItems(itens);
        b->setCurrentText(atual);
        return b;
    };
    auto* velocidade = lista({"1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200"},
                             QString::number(c.velocidade));
    auto* dados = lista({"5", "6", "7", "8"}, QString::number(c.bitsDados));
    auto* parada = lista({"1", "1.5", "2"}, QString::number(c.bitsParada));
    // The positions must follow the values of serial::Paridade, since the index is cast to and
    // from it: "Par" stands for value 1. The flow list below depends on serial::Fluxo in the same
    // way.
    const QStringList paridades{"Nenhum", "Par", QString::fromUtf8("Ímpar"), "Marca", "Espaço"};
    auto* paridade = lista(paridades, paridades.value(int(c.paridade)));
    const QStringList fluxos{"Nenhum", "Hardware", "Software"};
    auto* fluxo = lista(fluxos, fluxos.value(int(c.fluxo)));
    f->addRow("Porta", porta);
    f->addRow("Velocidade", velocidade);
    f->addRow("Bits de dados", dados);
    f->addRow("Bits de parada", parada);
    f->addRow("Paridade", paridade);
    f->addRow("Controle de fluxo", fluxo);
    auto* bt = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    QObject::connect(bt, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(bt, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(bt);
    // The caller's settings are written only after OK; a cancel returns with `c` untouched.
    if (d.exec() != QDialog::Accepted) return false;
    c.porta = porta->currentText().trimmed();
    c.velocidade = velocidade->currentText().toInt();
    c.bitsDados = dados->currentText().toInt();
    c.bitsParada = parada->currentText().toDouble();
    c.paridade = serial::Paridade(paridade->currentIndex());
    c.fluxo = serial::Fluxo(fluxo->currentIndex());
    return true;
}

}  // namespace

void TF_Titulo_Pagar_Detalhe_Modalidade::ligaFavorecido() {
    // Kept as a replaceable function: B_LeitorClick calls it when it is set and otherwise opens
    // the port with the current settings.
    ConfiguraPorta = dialogoPorta;
    // The slip pages' bank fields, their searches and F3.
    for (const pm::ControlesBoleto& c : pm::TodosControlesBoleto()) {
        auto* banco = findChild<TDBEdit*>(QLatin1String(c.banco_));
        const pm::BotoesBancoBoleto* b = pm::BotoesBancoBoletoDe(c.banco, c.cnab240);
        // A page needs both its edit and an entry in the button table; without either it gets no
        // exit handler.
        if (!banco || !b) continue;
        const pm::ControlesBoleto* pc = &c;
        banco->OnExit = [this, pc, banco](QObject*) { BancoBoletoExit(pc, banco); };
        auto* busca = findChild<TSpeedButton*>(QLatin1String(b->busca));
        if (!busca) continue;
        // The search writes the bank without the user leaving the field, so the exit work is run
        // by hand. When no bank is taken, name and type stay as they are.
        busca->OnClick = [this, pc, banco](QObject*) {
            if (EscolheBancoFornecedor(banco)) BancoBoletoExit(pc, banco);
        };
        const bool soHabilitado = b->f3Habilitado;
        // F3 goes through the button's Click, so keyboard and mouse share one path. The flag is
        // copied so that the handler does not depend on the table entry.
        banco->OnKeyDown = [busca, banco, soHabilitado](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (!soHabilitado || banco->isEnabled())) busca->Click();
        };
        if (b->cadastro)
            if (auto* r = findChild<TSpeedButton*>(QLatin1String(b->cadastro)))
                r->OnClick = [this](QObject* s) { cadBancoClick(s); };
    }
    // F3 in the account pages' bank fields clicks their search (Real's only while it is enabled).
    const std::pair<const char*, const char*> contas[] = {
        {"dbeCodBancoForn", "psqBancoBB1"},
        {"dbeCodBancoFornReal", "psqBancoReal1"},
        {"dbeCodBancoFornUnb", "psqBancoUnb1"},
        {"dbeCodBancoFornCtb", "psqBancoCtb1"},
        {"dbeCodBancoFornItau", "psqBancoItau1"},
        {"dbeCodBancoFornSantander", "psqBancoSantander1"},
        {"dbeCodBancoFornBradesco", "psqBancoBradesco"},
        {"edtBanrisulBancoFornecedor", "btnBanrisulBancoFornecedor"},
        {"edtSafraBancoFornecedor", "btnSafraBancoFornecedor"},
        {"edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor"}};
    for (const auto& [campo, botao] : contas) {
        auto* e = findChild<TDBEdit*>(campo);
        auto* b = findChild<TSpeedButton*>(botao);
        if (!e || !b) continue;
        const bool real = QLatin1String(campo) == QLatin1String("dbeCodBancoFornReal");
        // The enabled test looks at the search button here, while the slip pages above look at the
        // edit.
        e->OnKeyDown = [b, real](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && (!real || b->isEnabled())) b->Click();
        };
    }
    // The Bradesco Pag-For and HSBC account banks: the search writes the bank and
    // runs an exit (the DOC page's that of the credit page's edit); F3 clicks it.
    const struct {
        const char* edit;
        const char* botao;
        const char* saida;
    } favorecidos[] = {{"DBEdit19", "SpeedButton2", "DBEdit19"},
                       {"DBEdit26", "SpeedButton3", "DBEdit19"},
                       {"DBEdit6", "SpeedButton8", "DBEdit6"},
                       {"DBEdit115", "SpeedButton4", "DBEdit115"}};
    for (const auto& f : favorecidos) {
        auto* e = findChild<TDBEdit*>(f.edit);
        auto* b = findChild<TSpeedButton*>(f.botao);
        auto* saida = findChild<TDBEdit*>(f.saida);
        if (!e || !b || !saida) continue;
        if (QLatin1String(f.edit) != QLatin1String("DBEdit19"))  // the credit page's search is wired with its edit
            b->OnClick = [this, e, saida](QObject*) {
                if (!EscolheBancoFornecedor(e)) return;
                // SpeedButton3 writes DBEdit26 but runs the exit of DBEdit19, and only when
                // DBEdit19 holds text. Where the exit belongs to the edit just written, it runs
                // unconditionally.
                if (saida == e || !saida->Text().trimmed().isEmpty()) ui::fire(saida->OnExit, static_cast<QObject*>(saida));
            };
        e->OnKeyDown = [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    }
    // The Citibank branch.
    if (auto* e = findChild<TDBEdit*>("dbeFilialCitiBank")) {
        e->OnExit = [this](QObject* s) { dbeFilialCitiBankExit(s); };
        e->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3) psqFilialCitiBankClick(s);
        };
    }
    if (auto* b = findChild<TSpeedButton*>("psqFilialCitiBank"))
        b->OnClick = [this](QObject* s) { psqFilialCitiBankClick(s); };
    // PIX keys: the type sets the key's length; keystrokes and leaving follow the type.
    struct Pix {
        const char* tipo;
        const char* chave;
        // Whether a click on the type also empties the key; set for the first pair only.
        bool limpa;
    };
    for (const Pix& p : {Pix{"cxTipoChave", "memoChave", true}, Pix{"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
                         Pix{"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false},
                         Pix{"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false}}) {
        auto* tipo = findChild<TDBRadioGroup*>(p.tipo);
        auto* chave = findChild<TDBMemo*>(p.chave);
        if (!tipo || !chave) continue;
        const bool limpa = p.limpa;
        const bool banrisul = QLatin1String(p.tipo) == QLatin1String("ckb_Banrisul_tipo_chave_pix");
        // Requiring the focus on the group limits the clearing to a choice made there by the user;
        // a type changed in another way keeps the stored key. The field is cleared along with the
        // memo, so the row does not hold a key of the former type.
        tipo->OnClick = [this, tipo, chave, limpa, banrisul](QObject*) {
            if (limpa && editando() && tipo->hasFocus()) {
                chave->setText({});
                MainTable->FieldByName("CHAVE_PIX")->Clear();
            }
            if (!banrisul) return;
            // Banrisul's account fields and bank search are locked or released together, following
            // the key type and whether the group is enabled. HabilitaCampo gets 0 to lock and 1 to
            // release.
            const bool trava = pm::TravaContaBanrisul(tipo->isEnabled(), tipo->ItemIndex());
            for (const char* n : {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                                  "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                                  "edtBanrisulDigitoContaCorrenteFornecedor"})
                if (QWidget* w = findChild<QWidget*>(n)) HabilitaCampo(w, trava ? 0 : 1);
            if (QWidget* b = findChild<QWidget*>("btnBanrisulBancoFornecedor")) b->setEnabled(!trava);
        };
        // The key type is read from the row at each keystroke, so a change of type applies at
        // once. TeclaChavePix may refuse the key or alter the text handed to it; setting `ch` to
        // the null character swallows the keystroke.
        chave->OnKeyPress = [this, chave](QObject*, QChar& ch) {
            if (!MainTable || !MainTable->Active()) return;
            const QString t = MainTable->FieldByName("TIPO_CHAVE")->AsString();
            QString texto = chave->Text();
            const QString antes = texto;
            if (!pm::TeclaChavePix(t, texto, ch)) {
                ch = QChar();
                return;
            }
            // Setting the text sends the cursor to the start, so it is moved to the end before the
            // pending character goes in. Unchanged text is left alone to keep the user's cursor
            // position.
            if (texto != antes) {
                chave->setText(texto);
                chave->moveCursor(QTextCursor::End);
            }
            // With a limit of 11 and 11 characters present, a twelfth is swallowed. Backspace
            // still passes, and so does typing over a selection, since that replaces text instead
            // of adding to it.
            if (ch != QLatin1Char('\b') && !chave->textCursor().hasSelection() &&
                chave->Text().size() >= pm::ComprimentoChavePix(t))
                ch = QChar();
        };
        chave->OnExit = [this, chave](QObject*) {
            // TestaChavePix has already shown the reason and put the focus back; Abort then stops
            // the action that was leaving the field.
            if (!TestaChavePix(chave)) Abort();
        };
    }
    // The reader: packets and lamps.
    ComPortLeitor->AoReceber = [this](const QString& p) { ui::guarded(this, [&] { ComDataPacketLeitorPacket(p); }); };
    Construtor k{DS_Modalidade};
    for (const pm::LampadaLeitor& l : pm::LampadasLeitor()) {
        QWidget* e = findChild<QWidget*>(QLatin1String(l.entrada));
        // The lamp is added to the entry's own row, so an entry whose parent has no horizontal
        // layout gets none. It starts in the same dark colour that AtualizaLampadas uses for a
        // closed port.
        auto* linha = e && e->parentWidget() ? qobject_cast<QHBoxLayout*>(e->parentWidget()->layout()) : nullptr;
        if (!linha) continue;
        auto* lampada = new TLabel(e->parentWidget());
        lampada->setObjectName(QLatin1String(l.lampada));
        lampada->setFixedSize(12, 12);
        lampada->setStyleSheet("background: #5a1010; border: 1px solid #303030; border-radius: 6px;");
        linha->addWidget(lampada);
        linha->addWidget(k.rotulo(e->parentWidget(), QLatin1String(l.rotulo),
                                  QLatin1String(l.rotulo) == QLatin1String("lblCodBarBrd") ? "Leitor CodBar desativado"
                                                                                           : "Leitor CodBar"));
    }
    B_AtualizaCadForn->OnClick = [this](QObject* s) { B_AtualizaCadFornClick(s); };
    B_Leitor->OnClick = [this](QObject* s) { B_LeitorClick(s); };
}

// Creates the controls under the names that ligaFavorecido looks up, so it must run first;
// otherwise the page's search and exit stay unwired.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaBancoBoleto(QWidget* linha, const pm::ControlesBoleto& c) {
    Construtor k{DS_Modalidade};
    const pm::BotoesBancoBoleto* b = pm::BotoesBancoBoletoDe(c.banco, c.cnab240);
    TDBEdit* banco = k.edit(linha, QLatin1String(c.banco_), "CODIGO_BANCO_FORNECEDOR", 60);
    TSpeedButton* busca = b ? k.busca(linha, QLatin1String(b->busca)) : nullptr;
    if (busca) ui::setHint(busca, "Pesquisa Banco");
    // A page without a table entry still gets a name label, named after its entry field to keep
    // object names distinct.
    TLabel* nome = k.rotulo(linha, b ? QLatin1String(b->nome) : QString("lblBancoBoleto") + QLatin1String(c.entrada), {});
    nome->setMinimumWidth(240);
    k.campo(linha, QString("lblBancoBoletoRotulo") + QLatin1String(c.entrada), "Banco", banco, busca, nome);
    if (b && b->cadastro) {
        TSpeedButton* cadastro = k.busca(linha, QLatin1String(b->cadastro));
        cadastro->setCaption("Cadastrar Bancos");
        cadastro->setFixedWidth(120);
        ui::setHint(cadastro, "Cadastrar Bancos");
        Construtor::linhaDe(linha)->addWidget(cadastro);
    }
}

// The slip pages' name labels show the bank the row opens with.
void TF_Titulo_Pagar_Detalhe_Modalidade::mostraNomesBancoBoleto() {
    // The name comes from the row's BANCO_CREDITO, with no look-up per page. Pages whose look-up
    // failures reach the user are passed over and their labels left as they were.
    if (!MainTable || !MainTable->Active()) return;
    const QString nome = MainTable->FieldByName("BANCO_CREDITO")->AsString();
    for (const pm::BotoesBancoBoleto& b : pm::TodosBotoesBancoBoleto())
        if (!b.falhaAoUsuario)
            if (auto* rotulo = findChild<TLabel*>(QLatin1String(b.nome))) rotulo->setCaption(nome);
}

// Runs when the bank field is left and again after a successful search. The order matters: the
// type rule needs the row's new bank, and the type field's exit at the end must see the type
// already written.
void TF_Titulo_Pagar_Detalhe_Modalidade::BancoBoletoExit(const pm::ControlesBoleto* c, QWidget* campo) {
    if (!MainTable || !MainTable->Active()) return;
    hostdb::Session& s = sessao();
    const QVariant banco = MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->Value();
    // 1. The bank's name; the older pages go on when the look-up fails, the label as it was.
    const pm::BotoesBancoBoleto* b = pm::BotoesBancoBoletoDe(c->banco, c->cnab240);
    // Starts true so that a failed look-up, which step 1 may swallow, is not reported in step 2 as
    // an unknown bank.
    bool achou = true;
    try {
        const QVariant nome = pm::NomeBancoFavorecido(s, banco);
        achou = !nome.isNull();
        if (b)
            if (auto* rotulo = findChild<TLabel*>(QLatin1String(b->nome))) rotulo->setCaption(nome.toString());
        // An unknown bank stores Null, so the previous bank's name does not stay beside the new
        // code.
        if (editando()) MainTable->FieldByName("BANCO_CREDITO")->setValue(nome);
    } catch (const std::exception&) {
        if (b && b->falhaAoUsuario) throw;
    }
    // 2. Bradesco CNAB 240 tells of an unknown bank without stopping.
    if (c->banco == 237 && c->cnab240 && !achou && !vazio(banco)) {
        MessageDlg(QString::fromUtf8("Banco não encontrado. Verifique!"), mtError, mbOK);
        foca(campo);
    }
    // 3-4. A changed bank brings its default bar-code type.
    const QString texto = qobject_cast<QLineEdit*>(campo) ? qobject_cast<QLineEdit*>(campo)->text() : QString();
    // NovoCodBanco is shared by the slip pages and carries over from one exit to the next.
    // Example: it holds 1 and the row now has 341, so the default type of 341 is looked up and 341
    // is remembered. Leaving the field again finds 341 on both sides, and a type picked by hand in
    // between survives.
    const pm::BancoBoleto r = pm::RegraBancoBoleto(s, texto, banco, NovoCodBanco,
                                                   MainTable->FieldByName("ID_TIPO_CODBAR")->Value());
    if (!r.inalterado) {
        NovoCodBanco = r.novoCodBanco;
        TField* tipo = MainTable->FieldByName("ID_TIPO_CODBAR");
        // Writes only a type that differs, so passing through the field does not touch the row.
        // Outside editing, the last seen bank still moves on while the row keeps its type.
        if (editando() && r.idTipoCodBar != tipo->Value()) tipo->setValue(r.idTipoCodBar);
    }
    // Fired even when the type did not change, so whatever depends on that field is refreshed
    // after each pass through the bank.
    if (auto* tipo = findChild<TDBEdit*>(QLatin1String(c->tipo)); tipo && tipo->OnExit) tipo->OnExit(tipo);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit(QObject*) {
    auto* rotulo = findChild<TLabel*>("lblFilialCitiBank");
    if (!rotulo) return;
    // A closed table blanks the label, as do an empty code and a code missing from the list, so no
    // earlier branch name lingers.
    if (!MainTable || !MainTable->Active()) {
        rotulo->setCaption({});
        return;
    }
    const QString codigo = MainTable->FieldByName("CODIGO_FILIAL")->AsString();
    rotulo->setCaption(codigo.trimmed().isEmpty() ? QString() : pm::FilialCitibank(sessao(), SQL_FilialCitiBank, codigo));
}

void TF_Titulo_Pagar_Detalhe_Modalidade::psqFilialCitiBankClick(QObject*) {
    // The field gets the focus before the search opens. This method writes only the code; the
    // label follows when the field is left and dbeFilialCitiBankExit runs.
    foca(findChild<QWidget*>("dbeFilialCitiBank"));
    // The same query text serves the search and the exit's look-up, so a code picked here is
    // looked up in the list it came from. The search form is a shared object, so its query and
    // options are set before each Open.
    F_PesquisaGlobal->Query->SQL().setText(SQL_FilialCitiBank);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant v = F_PesquisaGlobal->Open();
    // Without a result, or outside editing, the row keeps its branch.
    if (v.isNull() || !editando()) return;
    MainTable->FieldByName("CODIGO_FILIAL")->setValue(v.toString());
}

// Tests the key against the row's type and, when it passes, writes the formatted key to the memo
// and the row. False comes back only after the error was shown. A null or other kind of control
// makes the stored CHAVE_PIX the value tested, and a closed table passes because there is nothing
// to check.
bool TF_Titulo_Pagar_Detalhe_Modalidade::TestaChavePix(QWidget* campo) {
    if (!MainTable || !MainTable->Active()) return true;
    const QString tipo = MainTable->FieldByName("TIPO_CHAVE")->AsString();
    auto* memo = qobject_cast<TDBMemo*>(campo);
    const QString chave = memo ? memo->Text() : MainTable->FieldByName("CHAVE_PIX")->AsString();
    // Returns the message to show; an empty one means the key is accepted.
    const QString erro = pm::TestaChavePix(tipo, chave);
    if (!erro.isEmpty()) {
        MessageDlg(erro, mtError, mbOK);
        foca(campo);
        return false;
    }
    const QString maiuscula = pm::FormataChavePix(chave);
    if (memo && memo->Text() != maiuscula) memo->setText(maiuscula);
    TField* f = MainTable->FieldByName("CHAVE_PIX");
    // Skips an equal value, and an empty key over a Null field, so merely leaving the memo does
    // not alter the row.
    if (editando() && f->AsString() != maiuscula && !(f->IsNull() && maiuscula.isEmpty())) f->setValue(maiuscula);
    return true;
}

// The steps run from cheap to binding: confirm, collect the row, test the key, compare with the
// supplier, ask for the login, then audit and update. Declining, finding no difference or failing
// the login ends without a message; an exception in the guarded part ends in the failure message
// and Abort.
void TF_Titulo_Pagar_Detalhe_Modalidade::B_AtualizaCadFornClick(QObject*) {
    if (MessageDlg(QString::fromUtf8("Confirma a atualização dos dados referente \r a banco, agência e conta-corrente "
                                     "no cadastro do fornecedor?"),
                   mtInformation, mbYes | mbNo) != mrYes)
        return;
    if (!MainTable || !MainTable->Active()) return;
    const bool pix = pm::AtualizaChavePix(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(),
                                          MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString());
    QVariantMap linha;
    // All seven columns are collected in both cases; DadosNovosFornecedor later picks the account
    // or the key columns according to `pix`.
    for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                          "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CHAVE", "CHAVE_PIX"})
        linha[c] = MainTable->FieldByName(c)->Value();
    const QVariant fornecedor = titulo("CODIGO_FORNECEDOR");
    try {
        if (pix) {
            auto* chave = findChild<TDBMemo*>("DBM_chave_pix");
            // The specific reason has been shown by then; the throw leads to the general failure
            // message and Abort, before any login or write.
            if (!TestaChavePix(chave)) throw std::runtime_error("key refused");
            // Read again because TestaChavePix may have just replaced the key with its formatted
            // form; the value collected above would be the old one.
            linha["CHAVE_PIX"] = MainTable->FieldByName("CHAVE_PIX")->Value();
        }
        hostdb::Session& s = sessao();
        // Nothing to confirm when the supplier already holds these data.
        if (!pm::DadosFornecedorMudam(pm::DadosAtuaisFornecedor(s, fornecedor, pix), pm::DadosNovosFornecedor(linha, pix)))
            return;
        // A payee's account is changed only by a user who proves their password.
        QString usuario;
        // Asked only once a difference is known, so an update without effect needs no password.
        // The name returned here is the one the audit row records.
        if (!purchase::loginOrdemCompra(this, &usuario)) return;
        // A second session keeps the audit row apart from the work pending on the form's own
        // session.
        auto auditoria = s.openSibling();
        pm::AtualizaFornecedorAuditado(s, *auditoria, usuario, objectName(), fornecedor, linha, pix);
        // Only the account update is confirmed by a message; the key update ends silently.
        if (!pix) MessageDlg("Dados atualizados!", mtWarning, mbOK);
    } catch (const EAbort&) {
        // Caught ahead of the general handler so that a deliberate stop passes through without
        // being announced as a failed update.
        throw;
    } catch (const std::exception&) {
        MessageDlg(kFalhaFornecedor, mtWarning, mbOK);
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::B_LeitorClick(QObject*) {
    try {
        // An open port is closed before its settings are edited, so that Abre below runs and
        // applies them. A cancelled dialog leaves `c` as it was, and the port reopens with the
        // former settings.
        if (ComPortLeitor->Conectada()) ComPortLeitor->Fecha();
        serial::Configuracao c = ComPortLeitor->Atual();
        if (ConfiguraPorta) ConfiguraPorta(this, c);
        if (!ComPortLeitor->Conectada()) ComPortLeitor->Abre(c);
    } catch (...) {
    }
    // Placed after the catch so that it runs on failure too: a port that could not be opened shows
    // as dark lamps, the only sign given here.
    AtualizaLampadas();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::ComDataPacketLeitorPacket(const QString& pacote) {
    const QString texto = pm::TextoLeitura(pacote);
    if (!MainTable || !MainTable->Active()) return;
    // The bank, the payment form and the Pag-For layout setting together name the edit that takes
    // the reading, so one reader serves all pages.
    const QString alvo = pm::AlvoLeitor(MainTable->FieldByName("CODIGO_BANCO_MODALIDADE")->AsInteger(),
                                        MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString(), leiaute_pagfor);
    auto* campo = alvo.isEmpty() ? nullptr : findChild<QLineEdit*>(alvo);
    // An empty name means that the current page takes no bar code, and the user is told. A name
    // without a matching control on the form just drops the reading.
    if (alvo.isEmpty()) {
        MessageDlg(pm::MensagemSemAlvoLeitor(), mtError, mbOK);
        return;
    }
    if (campo) campo->setText(texto);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AtualizaLampadas() {
    const bool acesa = ComPortLeitor->Conectada();
    for (const pm::LampadaLeitor& l : pm::LampadasLeitor()) {
        if (auto* lampada = findChild<TLabel*>(QLatin1String(l.lampada)))
            lampada->setStyleSheet(acesa ? "background: #20d020; border: 1px solid #303030; border-radius: 6px;"
                                         : "background: #5a1010; border: 1px solid #303030; border-radius: 6px;");
        // Captions change when the port opens or closes. While it stays closed they are skipped,
        // so the captions given at set-up remain; going from open to closed still passes, because
        // lampadaAcesa_ is then true.
        if (acesa == lampadaAcesa_ && !acesa) continue;
        if (auto* rotulo = findChild<TLabel*>(QLatin1String(l.rotulo))) rotulo->setCaption(pm::LegendaLampada(acesa));
    }
    // Stored after the loop, since each lamp compares with the former state. Set inside, it would
    // make the lamps after the first skip their caption when the port closes.
    lampadaAcesa_ = acesa;
}
