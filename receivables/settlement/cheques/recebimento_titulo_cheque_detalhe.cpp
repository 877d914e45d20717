/*
 * Edits one cheque of the receipt, with its bank data either typed or taken from a cheque reader.
 * The boxes are bound to the settlement screen's cheque dataset, so handlers write to fields and
 * the boxes follow. FormShow fills in a new record, enforces the limit on cheques and decides from
 * the configuration which boxes are open. Reader packets and typed lines both end in
 * DecodificaLinha, which splits the line into the fields. The exit handlers look up names and
 * check dates and line length.
 */
#include "receivables/settlement/cheques/recebimento_titulo_cheque_detalhe.h"
#include "receivables/settlement/cheques/configuracao_porta.h"

#include "receivables/settlement/cheques/recebimento_titulo_cheque.h"
#include "receivables/settlement/cheques/regras_cheque.h"
#include "receivables/settlement/recebimento_titulo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <serial/porta_serial.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QApplication>
#include <QGridLayout>

namespace rc = receivables::cheques;

namespace {

hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Fields can be written only in these two states, so handlers test this before setting a value; a
// null dataset counts as not editing.
bool editando(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

// Locks by read-only and colour and not by disabling, so a locked box can still take the focus.
// FormShow relies on that when it focuses DBEdit4 whatever its state.
void editavel(QWidget* w, bool sim) {
    if (auto* e = qobject_cast<ui::CustomEdit*>(w)) e->setReadOnly(!sim);
    if (auto* c = ui::control(w)) c->setColor(sim ? clWindow : clBtnFace);
}

TQuery* cheques() { return F_Recebimento_Titulo->Q_Cheque_Pre; }

}  // namespace

// The settlement screen must already exist, because its data source is read here to bind the
// boxes.
TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* owner) : TF_DetailGrid2(owner) {
    setObjectName("F_Recebimento_Titulo_Cheque_Detalhe");
    setCaption("Detalhe Recebimento Cheque");
    TDataSource* ds = F_Recebimento_Titulo->DS_Cheque_Pre;
    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(6);
    auto botao = [&](const char* nome, const QString& texto) {
        auto* b = new TSpeedButton(corpo, texto);
        b->setObjectName(nome);
        if (texto == "...") b->setFixedWidth(24);
        return b;
    };
    int r = 0;
    DBEdit4 = fw::dbEdit(corpo, "DBEdit4", ds, "CODIGO_BARRA", 300);
    B_CodigoBarra = botao("B_CodigoBarra", "...");
    B_Porta = botao("B_Porta", "Configurar");
    ComLed1 = fw::label(corpo, "ComLed1", "●");
    g->addWidget(fw::label(corpo, "Label_Linha", "Código Barras"), r, 0);
    g->addWidget(DBEdit4, r, 1, 1, 3);
    g->addWidget(B_CodigoBarra, r, 4);
    g->addWidget(B_Porta, r, 5);
    g->addWidget(ComLed1, r++, 6);
    DBEdit1 = fw::dbEdit(corpo, "DBEdit1", ds, "CODIGO_BANCO", 60);
    b_banco = botao("b_banco", "...");
    Label_Banco = new TLabel(corpo);
    Label_Banco->setObjectName("Label_Banco");
    // Bound to the BANCO field, which DBEdit1Exit fills; the box itself takes neither typing nor
    // focus.
    auto* nomeBanco = fw::dbEdit(corpo, "DBEdit_NomeBanco", ds, "BANCO", 0);
    nomeBanco->setReadOnly(true);
    nomeBanco->setColor(clBtnFace);
    nomeBanco->setFocusPolicy(Qt::NoFocus);
    g->addWidget(fw::label(corpo, "Label_CodigoBanco", "Banco"), r, 0);
    g->addWidget(DBEdit1, r, 1);
    g->addWidget(b_banco, r, 2);
    g->addWidget(nomeBanco, r++, 3, 1, 4);
    DBEdit7 = fw::dbEdit(corpo, "DBEdit7", ds, "CODIGO_AGENCIA", 80);
    DBEdit2 = fw::dbEdit(corpo, "DBEdit2", ds, "NUMERO_CONTA", 120);
    DBEdit3 = fw::dbEdit(corpo, "DBEdit3", ds, "NUMERO_CHEQUE", 100);
    g->addWidget(fw::label(corpo, "Label_Agencia", "Agência"), r, 0);
    g->addWidget(DBEdit7, r, 1);
    g->addWidget(fw::label(corpo, "Label_Conta", "Conta"), r, 3, Qt::AlignRight);
    g->addWidget(DBEdit2, r++, 4, 1, 3);
    g->addWidget(fw::label(corpo, "Label_Cheque", "Cheque"), r, 0);
    g->addWidget(DBEdit3, r++, 1);
    DBEdit9 = fw::dbEdit(corpo, "DBEdit9", ds, "VALOR", 110);
    g->addWidget(fw::label(corpo, "Label_Valor", "Valor"), r, 0);
    g->addWidget(DBEdit9, r++, 1);
    DBDateEdit1 = new TDBDateEdit(corpo);
    DBDateEdit1->setObjectName("DBDateEdit1");
    DBDateEdit1->setDataSource(ds);
    DBDateEdit1->setDataField("VENCIMENTO_ORIGINAL");
    DBDateEdit2 = new TDBDateEdit(corpo);
    DBDateEdit2->setObjectName("DBDateEdit2");
    DBDateEdit2->setDataSource(ds);
    DBDateEdit2->setDataField("VENCIMENTO");
    g->addWidget(fw::label(corpo, "Label_VencimentoOriginal", "Venc. Original"), r, 0);
    g->addWidget(DBDateEdit1, r, 1);
    g->addWidget(fw::label(corpo, "Label_Vencimento", "Vencimento"), r, 3, Qt::AlignRight);
    g->addWidget(DBDateEdit2, r++, 4, 1, 3);
    DBEdit5 = fw::dbEdit(corpo, "DBEdit5", ds, "PORTADOR", 0);
    g->addWidget(fw::label(corpo, "Label_Portador", "Portador"), r, 0);
    g->addWidget(DBEdit5, r++, 1, 1, 6);
    DBEdit12 = fw::dbEdit(corpo, "DBEdit12", ds, "CODIGO_ESPECIE", 60);
    B_Especie = botao("B_Especie", "...");
    auto* descricaoEspecie = fw::dbEdit(corpo, "DBEdit_DescricaoEspecie", ds, "DESCRICAO_ESPECIE", 0);
    descricaoEspecie->setReadOnly(true);
    descricaoEspecie->setColor(clBtnFace);
    descricaoEspecie->setFocusPolicy(Qt::NoFocus);
    // The description is shown by the bound box above, so this pointer stays null and must not be
    // dereferenced.
    Label_Especie = nullptr;
    g->addWidget(fw::label(corpo, "Label_CodigoEspecie", "Espécie"), r, 0);
    g->addWidget(DBEdit12, r, 1);
    g->addWidget(B_Especie, r, 2);
    g->addWidget(descricaoEspecie, r++, 3, 1, 4);
    DBEdit_Cliente = fw::dbEdit(corpo, "DBEdit_Cliente", ds, "CODIGO_CLIENTE", 80);
    DBEdit_Cliente->setReadOnly(true);
    DBEdit_Cliente->setColor(clBtnFace);
    Label11 = fw::label(corpo, "Label11", "");
    g->addWidget(fw::label(corpo, "Label_Cliente", "Cliente"), r, 0);
    g->addWidget(DBEdit_Cliente, r, 1);
    g->addWidget(Label11, r++, 3, 1, 4);
    Label6 = fw::label(corpo, "Label6", "Empenho");
    DBEdit_Empenho = fw::dbEdit(corpo, "DBEdit_Empenho", ds, "CODIGO_EMPENHO", 80);
    DBEdit_Empenho->setReadOnly(true);
    DBEdit_Empenho->setColor(clBtnFace);
    auto* empenho = fw::dbEdit(corpo, "DBEdit_DescricaoEmpenho", ds, "EMPENHO", 0);
    empenho->setReadOnly(true);
    empenho->setColor(clBtnFace);
    empenho->setFocusPolicy(Qt::NoFocus);
    Label_Empenho = nullptr;
    g->addWidget(Label6, r, 0);
    g->addWidget(DBEdit_Empenho, r, 1);
    g->addWidget(empenho, r++, 3, 1, 4);
    g->setColumnStretch(3, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);
    resize(640, 380);
    FirstTabField = DBEdit1;

    ComPort1 = new serial::Porta(this);
    ComPort1->setObjectName("ComPort1");
    // Packets arrive from the port and not from a control's event, so the handler runs under
    // ui::guarded, with this dialog as its context.
    ComPort1->AoReceber = [this](const QString& p) {
        ui::guarded(this, [&] { ComDataPacket1Packet(p); });
    };
    // Called once here so that the LED has a colour and hint before any port is opened.
    led();

    DBEdit1->OnExit = [this](QObject* s) { DBEdit1Exit(s); };
    DBEdit12->OnExit = [this](QObject* s) { DBEdit12Exit(s); };
    DBEdit4->OnExit = [this](QObject* s) { DBEdit4Exit(s); };
    DBDateEdit1->OnExit = [this](QObject* s) { DBDateEdit1Exit(s); };
    DBDateEdit2->OnExit = [this](QObject* s) { DBDateEdit2Exit(s); };
    B_CodigoBarra->OnClick = [this](QObject* s) { B_CodigoBarraClick(s); };
    B_Porta->OnClick = [this](QObject* s) { B_PortaClick(s); };
    b_banco->OnClick = [this](QObject*) {
        F_PesquisaGlobal->Query->SQL().setText(
            "SELECT /*PRG #4062*/ nome \"Banco\", codigo_banco \"Código\" FROM KARVO_FIN.Banco WHERE nome like :wordsearch");
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = true;
        const QVariant v = F_PesquisaGlobal->Open();
        // The choice is dropped when the search returns nothing or the record is not being edited.
        if (v.isNull() || !editando(cheques())) return;
        cheques()->FieldByName("CODIGO_BANCO")->setValue(v);
        // Setting the field from code does not fire the box's exit, so the name lookup is called
        // directly.
        DBEdit1Exit(DBEdit1);
        DBEdit1->setFocus();
    };
    B_Especie->OnClick = [this](QObject*) {
        F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(
            "SELECT /*PRG #4062*/ descricao \"Descrição\", codigo_especie \"Código\" FROM KARVO_FIN.especie_titulo "
            " ORDER BY descricao"));
        // Column 2 is the code; column 1 is the description shown to the user.
        F_PesquisaGlobal->ResultField = 2;
        F_PesquisaGlobal->WordSearch = false;
        const QVariant v = F_PesquisaGlobal->Open();
        if (v.isNull() || !editando(cheques())) return;
        cheques()->FieldByName("CODIGO_ESPECIE")->setValue(v);
        DBEdit12Exit(DBEdit12);
    };
    // Builds a key handler that makes F3 click the given search button. A disabled button ignores
    // it, so F3 finds no bank while the reader locks that field.
    auto f3 = [](TSpeedButton* b) {
        return [b](QObject*, int& Key, Qt::KeyboardModifiers) {
            if (Key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    };
    DBEdit1->OnKeyDown = f3(b_banco);
    DBEdit12->OnKeyDown = f3(B_Especie);
}

// Closes the port with the dialog, which frees it for the next one that opens it.
TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() { ComPort1->Fecha(); }

void TF_Recebimento_Titulo_Cheque_Detalhe::led() {
    const bool ligado = ComPort1->Conectada();
    ComLed1->setToolTip(ligado ? "Leitor Ativado" : "Leitor Desativado");
    ComLed1->setStyleSheet(ligado ? "color: #20a020;" : "color: #808080;");
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(QObject* Sender) {
    TF_Recebimento_Titulo* tela = F_Recebimento_Titulo;
    TF_Recebimento_Titulo_Cheque* dialogo = F_Recebimento_Titulo_Cheque;
    TQuery* q = cheques();
    TQuery* linhas = tela->Q_Recebimento_Titulo;
    // Set again on each showing, before the base FormShow runs.
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    Label6->setCaption(RetornaConfiguracao("plano_contas_unificado").toInt() != 0 ? QString::fromUtf8("Conta Contábil")
                                                                                 : QStringLiteral("Empenho"));
    // A new cheque takes client and commitment from the title line the settlement dataset stands
    // on. An existing cheque skips this and keeps its own values.
    if (dialogo && dialogo->operacao == "N" && editando(q)) {
        q->FieldByName("CODIGO_CLIENTE")->setValue(linhas->FieldByName("CODIGO_CLIENTE")->Value());
        q->FieldByName("CODIGO_EMPENHO")->setValue(linhas->FieldByName("CODIGO_EMPENHO")->Value());
        q->FieldByName("NUMERO_COBRANCA")->setValue(0);
        // Set by the opener for the first cheque only. With net values of 100.00 and 50.00 the box
        // starts at 150.00; later cheques get no value here.
        if (mostra_valor)
            q->FieldByName("VALOR")->setValue(
                sessao().scalar("SELECT NVL(SUM(VALOR_LIQUIDO), 0) FROM WORK_RECEBIMENTO").toDouble());
    }
    if (editando(q)) {
        // EMPENHO holds only the description for display, so it is looked up again from the code
        // on each showing in edit.
        q->FieldByName("EMPENHO")->setValue(
            BuscaCampo("KARVO_GER.Empenho", "descricao", "codigo_empenho", {}, q->FieldByName("CODIGO_EMPENHO")->Value()));
    }
    Label11->setCaption(
        BuscaCampo("KARVO_FIN.Cliente", "razao_social", "codigo_cliente", {}, q->FieldByName("CODIGO_CLIENTE")->Value()).toString());
    const int nLinhas = linhas->Active() ? linhas->RecordCount() : 0;
    // Applies the same limit as the cheque list's add button, here against the count of inserted
    // cheques. One title with 4 cheques passes, and so do 3 titles with none inserted yet. With 3
    // titles and 1 cheque a second insert is cancelled and the dialog closes at once.
    if (nLinhas < 2 || tela->v_total_cheques_inserido < 1) {
        if (dialogo) dialogo->SpeedButton1->setEnabled(true);
        B_Novo->setEnabled(true);
    } else if (q->State() == dsInsert) {
        // The empty record has to be cancelled before closing, or it would stay pending in the
        // shared dataset.
        q->Cancel();
        if (dialogo) dialogo->SpeedButton1->setEnabled(false);
        Close();
        return;
    } else {
        // Changing an existing cheque is still allowed at the limit, but starting another from
        // here is not.
        B_Novo->setEnabled(false);
    }
    TDatabase* db = DataModule_Library->Database1;
    if (!db->InTransaction()) db->StartTransaction();
    utiliza_leitor_cheque = RetornaConfiguracao("utiliza_leitor_cheque").toInt();
    const bool leitor = utiliza_leitor_cheque == 1;
    B_Porta->setVisible(leitor);
    ComLed1->setVisible(leitor);
    // With a reader in use, bank, agency, account and cheque number come only from the decoded
    // line, so that they agree with it.
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit7, DBEdit2, DBEdit3}) editavel(w, !leitor);
    b_banco->setEnabled(!leitor);
    if (!leitor) {
        editavel(DBEdit4, false);
        B_CodigoBarra->setEnabled(false);
    } else {
        try {
            ConfiguraLeitor();
            // Type "L" leaves the line box open for input, so the button that unlocks it has no
            // use. For other types the box stays locked until that button is pressed.
            const bool digita = Tipo_Leitor == "L";
            editavel(DBEdit4, digita);
            B_CodigoBarra->setEnabled(!digita);
        } catch (...) {
            // Whatever goes wrong, the line can still be typed, as the four boxes above are
            // already locked.
            editavel(DBEdit4, true);
            B_CodigoBarra->setEnabled(false);
        }
    }
    DBEdit4->setFocus();
}

// Reads this workstation's reader settings and opens the port when the reader type is "S".
// Failures derived from std::exception end in a message here and do not reach FormShow, which goes
// on with the Tipo_Leitor last read.
void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    try {
        auto q = sessao().prepare("SELECT * FROM KARVO_PCP.PARAMETRO_BALANCA WHERE CODIGO_EMPRESA = :EMPRESA AND ESTACAO = :ESTACAO");
        q->bind("EMPRESA", EmpresaAtual());
        // The station name is matched in upper case together with the current company, so each
        // workstation has its own settings.
        q->bind("ESTACAO", NomeEstacao().toUpper());
        q->execute();
        // Keys are upper-cased column names, the form in which TIPO_LEITOR is looked up below.
        QVariantMap linha;
        if (q->next())
            for (int i = 0; i < q->columnCount(); ++i) linha.insert(q->column(i).name.toUpper(), q->value(i));
        q.reset();
        Tipo_Leitor = linha.value("TIPO_LEITOR").toString();
        // No row for the station, or another reader type, means there is no port to open.
        if (linha.isEmpty() || Tipo_Leitor != "S") return;
        // The port may still be open from an earlier showing and is closed before being opened
        // with the settings just read.
        if (ComPort1->Conectada()) ComPort1->Fecha();
        serial::Configuracao atual = ComPort1->Atual();
        // An empty start string marks settings that were never filled in, so the defaults serve as
        // the base.
        if (atual.inicio.isEmpty()) atual = rc::ConfiguracaoPadrao();
        const bool aberta = ComPort1->Abre(rc::ConfiguracaoLeitor(linha, atual));
        // Updated before the throw, so the LED shows the result on both paths.
        led();
        // Thrown only to reach the handler below, which gives one message for database and port
        // failures alike; the port's own error text is not shown.
        if (!aberta) throw std::runtime_error(ComPort1->Erro().toStdString());
    } catch (const std::exception&) {
        led();
        MessageDlg(QString::fromUtf8("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no "
                                     "cadastro de parâmetros ou no botão \"Leitor\" desta Tela!"),
                   mtError, mbOK);
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ComDataPacket1Packet(const QString& Str) {
    // The port stays open while the dialog does, so a cheque read while a message or search window
    // is in front must not change the record behind it.
    if (!isVisible() || QApplication::activeWindow() != this) return;
    DecodificaLinha(Str);
}

// Validates first and writes afterwards: a line that does not decode, or a record not in edit,
// changes no field.
void TF_Recebimento_Titulo_Cheque_Detalhe::DecodificaLinha(const QString& texto) {
    TQuery* q = cheques();
    const std::optional<rc::LinhaCheque> l = rc::DecodificaPacote(texto);
    if (!l || !editando(q)) {
        MessageDlg("Erro na leitura do cheque!", mtError, mbOK);
        return;
    }
    // Stored as a number, so leading zeros go: "001" becomes 1. Agency and account are stored as
    // decoded.
    q->FieldByName("CODIGO_BANCO")->setValue(l->banco.toLongLong());
    // Brings the bank name in line with the code just set from the line.
    DBEdit1Exit(DBEdit1);
    q->FieldByName("CODIGO_AGENCIA")->setValue(l->agencia);
    q->FieldByName("NUMERO_CHEQUE")->setValue(l->cheque.toLongLong());
    q->FieldByName("NUMERO_CONTA")->setValue(l->conta);
    q->FieldByName("CODIGO_BARRA")->setValue(l->linha);
    // Moves on to the first value the line does not carry. When the line was typed, this leaves
    // DBEdit4 while its own exit handler is still running.
    if (DBDateEdit1->isEnabled()) DBDateEdit1->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit(QObject*) {
    TQuery* q = cheques();
    if (!editando(q)) return;
    // Filled even when the code is unknown, so the name of the previous bank does not remain.
    q->FieldByName("BANCO")->setValue(
        BuscaCampo("KARVO_FIN.BANCO", "nome", "codigo_banco", {}, q->FieldByName("CODIGO_BANCO")->Value()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit(QObject*) {
    TQuery* q = cheques();
    if (!editando(q)) return;
    q->FieldByName("DESCRICAO_ESPECIE")->setValue(
        BuscaCampo("KARVO_FIN.especie_titulo", "Descricao", "Codigo_Especie", {}, q->FieldByName("CODIGO_ESPECIE")->Value()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit(QObject*) {
    // Decoding moves the focus on, which leaves this box again.
    if (saindoLinha_) return;
    saindoLinha_ = true;
    // Restores the flag on every way out, including the exception raised by Abort; otherwise the
    // box would never be checked again.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{saindoLinha_};
    TQuery* q = cheques();
    // Only a line typed into an open box is decoded here. One that came from the port has been
    // decoded already, and the box is then normally locked.
    if (utiliza_leitor_cheque == 1 && !DBEdit4->ReadOnly() && !DBEdit4->Text().isEmpty()) DecodificaLinha(DBEdit4->Text());
    if (q->State() == dsInsert) {
        const QString linha = q->FieldByName("CODIGO_BARRA")->AsString();
        // A new cheque may go without a line, but a line that is present must have 30 characters;
        // 29 or 31 is refused. Existing cheques are not checked.
        if (!linha.isEmpty() && linha.size() != 30) {
            MessageDlg(QString::fromUtf8("Quantidade de caracteres inválida para o código de barras !"), mtError, mbOK);
            DBEdit4->setFocus();
            Abort();
        }
    }
    // An enabled button means the box was opened by it for one entry, so it is locked again. After
    // a refused line Abort skips this, and the box stays open for correction.
    if (B_CodigoBarra->isEnabled()) editavel(DBEdit4, false);
}

// Applies only while inserting, so an older cheque whose original date has passed can still be
// edited. Today is accepted; yesterday is refused.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit(QObject*) {
    TQuery* q = cheques();
    if (q->State() != dsInsert || q->FieldByName("VENCIMENTO_ORIGINAL")->IsNull()) return;
    const QDate d = q->FieldByName("VENCIMENTO_ORIGINAL")->AsDateTime().date();
    if (d < hostdb::clock::today()) {
        MessageDlg(QString::fromUtf8("Data de vencimento não pode ser menor que a data atual!"), mtError, mbOK);
        DBDateEdit1->setFocus();
        Abort();
    }
    // The effective due date starts equal to the original one. Leaving this box again copies it
    // again, over a due date entered by hand.
    q->FieldByName("VENCIMENTO")->setValue(q->FieldByName("VENCIMENTO_ORIGINAL")->Value());
}

// Unlike the original date, this one is checked when changing a cheque as well as when inserting;
// an empty date passes.
void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit(QObject*) {
    TQuery* q = cheques();
    if (!editando(q) || q->FieldByName("VENCIMENTO")->IsNull()) return;
    if (q->FieldByName("VENCIMENTO")->AsDateTime().date() < hostdb::clock::today()) {
        MessageDlg(QString::fromUtf8("Data de vencimento não pode ser menor que a data atual!"), mtError, mbOK);
        DBDateEdit2->setFocus();
        Abort();
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick(QObject*) {
    // The box opens for one typed line and DBEdit4Exit locks it again.
    editavel(DBEdit4, true);
    DBEdit4->setFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick(QObject*) {
    // Failures here leave the port as the dialog left it; the LED tells.
    try {
        // The port is closed while its settings are edited and reopened below.
        if (ComPort1->Conectada()) ComPort1->Fecha();
        serial::Configuracao atual = ComPort1->Atual();
        if (atual.inicio.isEmpty()) atual = rc::ConfiguracaoPadrao();
        TF_ConfiguracaoPorta* dialogo = TForm::Create<TF_ConfiguracaoPorta>(this);
        // Frees the settings dialog when the block ends, also when an exception passes through.
        struct Libera {
            TF_ConfiguracaoPorta* f;
            ~Libera() { f->Free(); }
        } libera{dialogo};
        dialogo->mostra(atual);
        // On cancel the settings stay as they were, and the port is still reopened with them.
        if (dialogo->ShowModal() == mrOk) atual = dialogo->configuracao();
        if (!ComPort1->Conectada()) ComPort1->Abre(atual);
    } catch (...) {
    }
    // Outside the try, so the LED matches the port after a failure too.
    led();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick(QObject* Sender) {
    TF_DetailGrid2::B_GravaClick(Sender);
    // The client name is a plain label and not bound to the dataset, so it does not clear itself.
    // If saving raises an exception, this line is not reached and the name stays.
    Label11->setCaption({});
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick(QObject* Sender) {
    Label11->setCaption({});
    // After a change the mark still holds "A". It is reset before the base starts the new record,
    // so that a showing of the dialog treats it as new.
    if (F_Recebimento_Titulo_Cheque) F_Recebimento_Titulo_Cheque->operacao = "N";
    TF_DetailGrid2::B_NovoClick(Sender);
}
