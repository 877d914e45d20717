/*
 * Lets a user choose a document model by number, fill in its parameters, and preview or print it.
 * Leaving the number field looks the model up within the user's groups and builds one entry per
 * parameter. The entry's object name is the parameter's name, and that link later ties it to query
 * parameters and search buttons. executa reads the model row, then the report or text path creates
 * the model's queries, binds the panel to them and produces the output. Those queries belong to
 * one model number, so they are released after a run and before another model is taken.
 */
#include "edoc/prints/document_print/imprime_documento.h"

#include "edoc/prints/models/mensagens_modelo.h"

#include "framework/forms/base_layout.h"
#include "framework/reports/preview.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/files.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <report/devices.h>
#include <ui/controls.h>
#include <ui/dialogs.h>
#include <ui/lang.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>

// Cleared by the destructor when the form that dies is the one held here, so it doesn't keep
// pointing at a destroyed form.
TF_ImprimeDocumento* F_ImprimeDocumento = nullptr;

namespace {

using namespace modelos;

const QString kNaoLocalizado = QStringLiteral("Atenção! Documento não localizado. Por favor verifique.");

// The models of the user's document groups: a folder of a group that lists
// the database user, both sides trimmed and compared whole.
const QString kTabelasGrupo = QStringLiteral(
    "KARVO.MODELO_DOCUMENTO MODELO, KARVO.GRUPO_DOCUMENTO_PASTA PASTA, KARVO.GRUPO_DOCUMENTO_USUARIO GRUPO");
// Written without a leading WHERE or AND, because it is used both after them and as the extra
// condition of BuscaCampo. It needs the aliases of kTabelasGrupo, so the two constants go
// together.
const QString kCondicaoGrupo = QStringLiteral(
    "PASTA.ID_GRUPO_DOCUMENTO_PASTA = MODELO.ID_GRUPO_DOCUMENTO_PASTA AND GRUPO.ID_GRUPO_DOCUMENTO = PASTA.ID_GRUPO_DOCUMENTO"
    " AND TRIM(GRUPO.USUARIO) = TRIM(USER)");

void caixa(const QString& texto, const QString& titulo, int icone) { Application.MessageBox(texto, titulo, MB_OK | icone); }

// Blank or unparsable text gives 0 instead of an error. The conversion follows the C locale, so
// "12.5" gives 12.5 while "12,5" gives 0.
double numero(const QString& texto) {
    bool ok = false;
    const double d = texto.trimmed().toDouble(&ok);
    return ok ? d : 0;
}

std::unique_ptr<TQuery> consulta(const QString& sql) { return routines::consulta(QStringList{sql}); }

// A look-up in the shell's search dialog (or one of the screen's own), with
// `antes` giving the dialog query's parameters before each opening.
QVariant pesquisa(QWidget* dono, const QString& sql, int campoResultado, int campoPadrao, int operadorPadrao,
                  const std::function<void(TQuery&)>& antes = {}) {
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    // Owns a dialog only when the shell has none. The shared F_PesquisaGlobal5 stays out of this
    // pointer and so isn't freed here.
    std::unique_ptr<TF_PesquisaGlobal5, void (*)(TF_PesquisaGlobal5*)> proprio(nullptr, [](TF_PesquisaGlobal5* f) { f->Free(); });
    if (!dialogo) {
        dialogo = TForm::Create<TF_PesquisaGlobal5>(dono);
        proprio.reset(dialogo);
    }
    // Takes the hook off the dialog's query on every way out, exceptions included, because a
    // shared dialog would otherwise run this caller's hook in the next search. It is declared
    // after `proprio`, so it is destroyed first, while the query of a dialog made here still
    // exists.
    struct Volta {
        TQuery* q;
        ~Volta() { q->BeforeOpen = nullptr; }
    } volta{dialogo->Query};
    if (antes) dialogo->Query->BeforeOpen = [antes](TDataSet* d) { antes(*static_cast<TQuery*>(d)); };
    return dialogo->Open(sql, campoResultado, campoPadrao, operadorPadrao, pgWordSearch);
}

// Quotes a column name as an SQL identifier, doubling the quotes inside it: a"b becomes "a""b".
// Without the quotes Oracle would fold the name to upper case and reject aliases with spaces.
QString aspasDuplas(const QString& nome) {
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

}  // namespace

TF_ImprimeDocumento::TF_ImprimeDocumento(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName("F_ImprimeDocumento");
    setCaption(QStringLiteral("Impressão de Documentos"));
    B_Exportar->hide();
    B_Envia->hide();

    auto* topo = new TPanel(this);
    topo->setObjectName("Panel_Documento");
    topo->setBevelOuter(bvNone);
    auto* linha = new QHBoxLayout(topo);
    linha->setContentsMargins(8, 8, 8, 4);
    linha->setSpacing(6);
    Label1 = new TLabel(topo, QStringLiteral("Documento"));
    Label1->setObjectName("Label1");
    edtDocumento = new TEdit(topo);
    edtDocumento->setObjectName("edtDocumento");
    edtDocumento->setFixedWidth(80);
    Label1->setFocusControl(edtDocumento);
    btnDocumento = new TSpeedButton(topo);
    btnDocumento->setObjectName("btnDocumento");
    btnDocumento->setGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnDocumento->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnDocumento->setMinimumSize(23, 22);
    lblDocumento = new TLabel(topo, QStringLiteral("<Nenhum>"));
    lblDocumento->setObjectName("lblDocumento");
    QFont negrito = lblDocumento->font();
    negrito.setBold(true);
    lblDocumento->setFont(negrito);
    lblDocumento->setFontColor(Qt::darkBlue);
    linha->addWidget(Label1);
    linha->addWidget(edtDocumento);
    linha->addWidget(btnDocumento);
    linha->addWidget(lblDocumento, 1);
    fw::layoutOf(this)->addWidget(topo);

    gbParametros = new TGroupBox(this, QStringLiteral("Parâmetros"));
    gbParametros->setObjectName("gbParametros");
    // 25 pixels is the height of the panel without parameters. LimpaParametros returns to this
    // value and to the window height of 145 set at the end of this constructor.
    gbParametros->setFixedHeight(25);
    fw::layoutOf(this)->addWidget(gbParametros);
    fw::layoutOf(this)->addStretch(1);
    ImageList = style()->standardIcon(QStyle::SP_FileDialogContentsView);

    qryParametros = new TQuery(this);
    qryParametros->setObjectName("qryParametros");
    qryParametros->setDatabaseName("Data_Base");
    // A null PARAMETRO_INTERNO counts as 0, so such a parameter is shown. Rows come in ORDEM
    // sequence, which is the order of the entries from top to bottom.
    qryParametros->SQL().setText(QStringLiteral(
        "SELECT MODELO_DOCUMENTO.TIPO AS TIPO_MODELO, MODELO_DOCUMENTO_PARAMETRO.*"
        " FROM KARVO.MODELO_DOCUMENTO, KARVO.MODELO_DOCUMENTO_PARAMETRO"
        " WHERE MODELO_DOCUMENTO_PARAMETRO.ID_MODELO_DOCUMENTO = MODELO_DOCUMENTO.ID_MODELO_DOCUMENTO"
        " AND MODELO_DOCUMENTO.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"
        " AND NVL(MODELO_DOCUMENTO_PARAMETRO.PARAMETRO_INTERNO,0) = 0"
        " ORDER BY MODELO_DOCUMENTO_PARAMETRO.ORDEM"));
    // The model row, only within the user's document groups.
    Q_Reports = new TQuery(this);
    Q_Reports->setObjectName("Q_Reports");
    Q_Reports->setDatabaseName("Data_Base");
    Q_Reports->SQL().setText(QStringLiteral("SELECT MODELO.* FROM ") + kTabelasGrupo +
                             QStringLiteral(" WHERE MODELO.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO AND ") + kCondicaoGrupo);
    ppDS_Reports = new TDataSource(this);
    ppDS_Reports->setObjectName("ppDS_Reports");
    ppDS_Reports->setDataSet(Q_Reports);
    // The dialog's choices land in Printer, from which the text path then reads the printer name
    // and the copies.
    PrintDialog1->Printer = &Printer;

    siLang_F_ImprimeDocumento = fw::translator(this, "siLang_F_ImprimeDocumento");
    TsiLang* t = siLang_F_ImprimeDocumento;
    t->Caption(objectName(), QStringLiteral("Impressão de Documentos"), QStringLiteral("Impresión de Documentos"),
               QStringLiteral("Document Printing"));
    t->Caption("Label1", QStringLiteral("Documento"), QStringLiteral("Documento"), QStringLiteral("Document"));
    t->Caption("gbParametros", QStringLiteral("Parâmetros"), QStringLiteral("Parámetros"), QStringLiteral("Parameters"));

    btnDocumento->OnClick = [this](QObject* s) { btnDocumentoClick(s); };
    edtDocumento->OnExit = [this](QObject* s) { edtDocumentoExit(s); };
    edtDocumento->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtDocumentoKeyDown(s, k, m); };
    edtDocumento->OnChange = [this](QObject* s) { edtDocumentoChange(s); };
    edtDocumento->OnEnter = [this](QObject* s) { edtDocumentoEnter(s); };
    gbParametros->OnEnter = [this](QObject* s) { gbParametrosEnter(s); };
    // Both buttons share one handler, and executa tells them apart by comparing the sender with
    // B_Imprime.
    B_Imprime->OnClick = [this](QObject* s) { B_VisualizaClick(s); };

    // Made here, whereas textos_ waits for FormCreate. That is why code reachable before
    // FormCreate must test textos_ but can use consultas_ directly.
    consultas_ = std::make_unique<modelos::ConsultasModelo>(this);
    resize(520, 145);
}

TF_ImprimeDocumento::~TF_ImprimeDocumento() {
    // The pipelines are dropped explicitly while the queries they were loaded with still exist,
    // rather than leaving this to the order in which members and child objects are destroyed.
    relatorio_.liberaPipelines();
    if (F_ImprimeDocumento == this) F_ImprimeDocumento = nullptr;
}

void TF_ImprimeDocumento::FormCreate(QObject* Sender) {
    TF_Print_Form5::FormCreate(Sender);
    textos_ = modelos::DocumentosTexto::doBanco();
    // The stored path ends in a slash, so a file name can be appended to it directly.
    DiretorioTemp_ = textos_->pasta().caminho() + QLatin1Char('/');
}

void TF_ImprimeDocumento::FormClose(QObject* Sender, TCloseAction& Action) {
    TF_Print_Form5::FormClose(Sender, Action);
    // The queries are released under the number still in the field, before the text documents are
    // closed and their object is replaced.
    LiberaConsultasModelo(numero(edtDocumento->Text()));
    FechaEditorTexto();
    // The run's files go with the screen; a new folder for a later showing.
    if (textos_) {
        // The configuration and the wait function are copied out first, because the assignment
        // below destroys the object that holds them. Carrying `espera` over keeps a replaced wait
        // in force for the next showing.
        const modelos::Configuracao c = textos_->configuracao();
        auto espera = textos_->impressora().espera;
        textos_ = std::make_unique<modelos::DocumentosTexto>(c);
        textos_->impressora().espera = espera;
        DiretorioTemp_.clear();
    }
}

// ---- the model

void TF_ImprimeDocumento::btnDocumentoClick(QObject*) {
    edtDocumento->setFocus();
    // DISTINCT because the join with the group's users can return the same model more than once,
    // as when two user rows match after trimming.
    const QVariant v = pesquisa(this,
                                QStringLiteral("SELECT DISTINCT MODELO.ID_MODELO_DOCUMENTO AS \"Código\", MODELO.DESCRICAO AS \"Descrição\" FROM ") +
                                    kTabelasGrupo + QStringLiteral(" WHERE ") + kCondicaoGrupo,
                                1, 1, 2);
    if (v.isNull()) return;
    edtDocumento->setText(v.toString());
    // Setting the text doesn't move the focus, so no exit event would follow. The lookup is run by
    // hand, and the real exit later finds the same text and returns at once.
    edtDocumentoExit(edtDocumento);
}

void TF_ImprimeDocumento::edtDocumentoExit(QObject*) {
    NovoDocumento = edtDocumento->Text();
    // An unchanged number leaves the panel alone, so values already typed survive a visit to the
    // number field.
    if (NovoDocumento == AntigoDocumento) return;
    // Must run before AntigoDocumento is overwritten, since the queries to release are those of
    // the previous number.
    LiberaConsultasModelo(numero(AntigoDocumento));
    FechaEditorTexto();
    // Stored before the lookup, so a number that isn't found is reported once: leaving the field
    // again with the same text returns at the comparison above.
    AntigoDocumento = NovoDocumento;
    LimpaParametros();
    const QString texto = NovoDocumento.trimmed();
    if (texto.isEmpty()) return;
    // The same group condition as in the search dialog applies, so a typed number of a model
    // outside the user's groups is answered as not found.
    const QVariant descricao =
        BuscaCampo(kTabelasGrupo, QStringLiteral("MODELO.DESCRICAO"), QStringLiteral("MODELO.ID_MODELO_DOCUMENTO"), kCondicaoGrupo, texto);
    if (descricao.isNull()) {
        MessageDlg(kNaoLocalizado, mtWarning, mbOK);
        // Leaves by exception, so no parameters are built, and a run started by semTela ends
        // before it reaches executa.
        Abort();
    }
    lblDocumento->setCaption(descricao.toString());
    MontaParametros(numero(texto));
}

void TF_ImprimeDocumento::edtDocumentoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    // Looks the model up on the key itself. The focus change that may follow calls the same method
    // again, which then finds nothing changed.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter || Key == Qt::Key_Tab) edtDocumentoExit(Sender);
}

void TF_ImprimeDocumento::edtDocumentoChange(QObject*) { NovoDocumento = edtDocumento->Text(); }

void TF_ImprimeDocumento::edtDocumentoEnter(QObject*) { NovoDocumento.clear(); }

// The group box has nothing to edit itself, so the focus is passed on to the next control.
void TF_ImprimeDocumento::gbParametrosEnter(QObject*) { focusNextChild(); }

// ---- the parameter panel

int TF_ImprimeDocumento::alturaLimite() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // Leaves 70 pixels of the screen unused: 1080 gives a limit of 1010. With no screen known, 768
    // is assumed and the limit is 698.
    return (s ? s->geometry().height() : 768) - 70;
}

void TF_ImprimeDocumento::cresce(int pixels) {
    gbParametros->setFixedHeight(gbParametros->height() + pixels);
    // The panel grows in any case, but the window is resized only while it fits. From 145 with
    // rows of 25 and a limit of 698, the 22nd row still fits at 695, and a 23rd no longer enlarges
    // the window.
    if (height() + pixels <= alturaLimite()) resize(width(), height() + pixels);
}

void TF_ImprimeDocumento::LimpaParametros() {
    // Deleted at once rather than later, because the next model may use the same parameter names
    // and a search by name must not find an old entry. Taking direct children only avoids deleting
    // a nested widget that has already gone with its parent.
    for (QWidget* w : gbParametros->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
    gbParametros->setFixedHeight(25);
    resize(width(), 145);
}

void TF_ImprimeDocumento::MontaParametros(double id) {
    qryParametros->Close();
    // The query is closed before its parameter changes and then reopened, so the rows read below
    // belong to this model.
    qryParametros->ParamByName("ID_MODELO_DOCUMENTO")->setAsFloat(id);
    qryParametros->Open();
    if (qryParametros->IsEmpty()) return;
    int offset = 0;
    for (qryParametros->First(); !qryParametros->Eof(); qryParametros->Next()) {
        const QString nome = qryParametros->FieldByName("NOME")->AsString();
        const QString tipo = qryParametros->FieldByName("TIPO")->AsString().toUpper();
        const int tamanho = qryParametros->FieldByName("TAMANHO")->AsInteger();
        const int ordem = qryParametros->FieldByName("ORDEM")->AsInteger();
        // Each parameter takes a row of 25 pixels. The first entry sits at 25 and the second at
        // 50, with the label one pixel higher than its entry.
        cresce(25);
        offset += 25;
        auto* rotulo = new TLabel(gbParametros, qryParametros->FieldByName("LABEL")->AsString());
        rotulo->setObjectName("lbl" + nome);
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotulo->setGeometry(2, offset + 3 - 4, 100, 21);
        rotulo->show();
        QWidget* entrada = nullptr;
        const bool lista = tipo == QStringLiteral("LISTA DE VALORES");
        // The type was put in upper case above, so its spelling in the table may vary in case. A
        // type outside these branches gets a label and no entry, and so contributes no value.
        if (tipo == QStringLiteral("CARACTER") || tipo == QStringLiteral("NUMÉRICO")) {
            auto* e = new TEdit(gbParametros);
            e->setText(qryParametros->FieldByName("VALOR_DEFAULT")->AsString());
            entrada = e;
        } else if (tipo == QStringLiteral("DATA")) {
            auto* d = new TDateEdit(gbParametros);
            d->setDate(hostdb::clock::today());
            entrada = d;
        } else if (lista) {
            auto* m = new TMemo(gbParametros);
            m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            m->setToolTip(QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
            m->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers sh) { ParametroListaKeyDown(s, k, sh); };
            entrada = m;
        }
        int direita = 104;
        if (entrada) {
            // The bare parameter name is the key by which AtribuiParametros, semTela and the
            // searches find the entry. The label, button and description carry prefixes, which
            // keep them apart from it.
            entrada->setObjectName(nome);
            entrada->setGeometry(104, offset, tamanho, lista ? 50 : 21);
            // For a list, this tag is the key under which preencheListas stores its lines in the
            // selection list, so two lists of one model need different ORDEM values.
            if (auto* c = ui::control(entrada)) c->Tag = ordem;
            entrada->show();
            direita = 104 + tamanho;
        }
        if (lista) {
            // A list is 50 pixels high and takes a second row: placed at 25, it moves the offset
            // to 50, and the next parameter starts at 75. The window grows 25 + 28 = 53 for it.
            offset += 25;
            cresce(28);
        }
        // A date has nothing to look up.
        if (qryParametros->FieldByName("PESQUISA_DESCRICAO")->AsInteger() == 1 && tipo != QStringLiteral("DATA")) {
            // The button stands 2 pixels right of the entry. With TAMANHO 80 the entry ends at
            // 184, the button starts at 186 and the description at 211.
            const int x = direita + 2;
            auto* botao = new TSpeedButton(gbParametros);
            botao->setObjectName("psq" + nome);
            botao->setGlyph(ImageList);
            botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
            botao->setAutoRaise(true);
            botao->setMinimumSize(23, 22);
            // For a list the offset has already moved down a row, so 25 is taken back to align the
            // button with the top of the memo.
            botao->setGeometry(x, offset - (lista ? 25 : 0), 23, 22);
            if (auto* c = ui::control(botao)) c->Tag = ordem;
            botao->show();
            // A list gathers several values, so its button appends lines and there is no
            // description beside it. A single entry gets the description label, refreshed on exit,
            // and F3 as a shortcut for the button.
            if (lista) {
                botao->OnClick = [this](QObject* s) { PesquisaListaClick(s); };
            } else {
                auto* descricao = new TLabel(gbParametros);
                descricao->setObjectName("lblPsq" + nome);
                QFont f = descricao->font();
                f.setBold(true);
                descricao->setFont(f);
                descricao->setFontColor(Qt::darkBlue);
                descricao->setGeometry(x + 25, offset + 3 - 4, 300, 21);
                descricao->show();
                botao->OnClick = [this](QObject* s) { PesquisaParametroClick(s); };
                if (auto* c = ui::control(entrada)) {
                    c->OnExit = [this](QObject* s) { ParametroExit(s); };
                    c->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers sh) { ParametroKeyDown(s, k, sh); };
                }
            }
        }
    }
}

void TF_ImprimeDocumento::AtribuiParametros(double id) {
    for (const modelos::ConsultaModelo& c : modelos::consultasDoModelo(id)) {
        TQuery* q = consultas_->consulta(c.nome);
        if (!q) continue;
        // Closed before its parameters are changed. The datasets are left closed here, so whoever
        // calls this has to open them afterwards.
        q->Close();
        for (int i = 0; i < q->ParamCount(); ++i) {
            TParam* p = q->Params()[i];
            QWidget* w = nullptr;
            // Names are compared without regard to case, since the SQL may spell a parameter
            // differently from the model's table. Labels and buttons are passed over because their
            // prefixed names could equal a parameter's name.
            for (QWidget* c2 : gbParametros->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c2->objectName().compare(p->Name(), Qt::CaseInsensitive) == 0 && !qobject_cast<TLabel*>(c2) &&
                    !qobject_cast<TSpeedButton*>(c2))
                    w = c2;
            // A query parameter without an entry on the panel keeps what was bound when the query
            // was created, such as the values from ligaParametrosModelo.
            if (!w) continue;
            // A date parameter receives a real date, or null when the entry holds no valid one. A
            // parameter of another type receives the date as the text shown in the entry.
            if (auto* d = qobject_cast<TDateEdit*>(w); d && (p->DataType() == ftDateTime || p->DataType() == ftDate))
                modelos::atribuiValor(*p, d->Date().isValid() ? QVariant(d->Date()) : QVariant());
            else if (auto* d2 = qobject_cast<TDateEdit*>(w))
                modelos::atribuiValor(*p, d2->Text());
            else if (auto* e = qobject_cast<TEdit*>(w))
                modelos::atribuiValor(*p, e->Text());
            else if (auto* m = qobject_cast<TMemo*>(w))
                modelos::atribuiValor(*p, m->Text());
        }
    }
    // Done before the caller opens the datasets, so a query that reads the selection list finds
    // the lines of this run.
    preencheListas();
}

void TF_ImprimeDocumento::preencheListas() {
    const QList<TMemo*> listas = gbParametros->findChildren<TMemo*>(Qt::FindDirectChildrenOnly);
    if (listas.isEmpty()) return;
    TDatabase* db = TDatabase::FindDatabase(QStringLiteral("Data_Base"));
    // A transaction is started only when none is open. Inside a caller's transaction the commit or
    // rollback stays with the caller, and the exception passed on below tells it of the failure.
    const bool propria = db && !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        for (TMemo* m : listas) {
            // Cleared first, so a line removed from the memo doesn't survive from an earlier run.
            // Blank lines are skipped, and an empty memo leaves no values under its tag.
            LimpaClausulaIn(m->Tag);
            for (const QString& l : m->Lines())
                if (!l.trimmed().isEmpty()) InsereClausulaIn(m->Tag, l);
        }
        if (propria) db->Commit();
    } catch (...) {
        if (propria && db->InTransaction()) db->Rollback();
        throw;
    }
}

QString TF_ImprimeDocumento::ComandoPesquisaParametro(int id, const QString& nome) {
    // Finds the look-up through the query linked to the parameter, matching the name in any case.
    // An empty result means there is no look-up, and the callers then stop without a message.
    auto q = consulta(QStringLiteral(
        "SELECT Q.COMANDO_SQL FROM KARVO.MODELO_DOCUMENTO_QUERY Q, KARVO.MODELO_DOCUMENTO_PARAMETRO P"
        " WHERE Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY"
        " AND upper(P.NOME) = upper(:NOME) AND P.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));
    q->ParamByName("NOME")->setAsString(nome);
    q->ParamByName("ID_MODELO_DOCUMENTO")->setAsInteger(id);
    q->Open();
    return q->Eof() ? QString() : q->Fields(0)->AsString();
}

void TF_ImprimeDocumento::ParametroKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers) {
    if (Key != Qt::Key_F3) return;
    // Clicking the button reuses the handler chosen in MontaParametros for a single entry or a
    // list. A parameter without a look-up has no such button, and the key does nothing.
    if (auto* b = gbParametros->findChild<TSpeedButton*>("psq" + Sender->objectName())) b->Click();
}

void TF_ImprimeDocumento::ParametroListaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    ParametroKeyDown(Sender, Key, Shift);
}

void TF_ImprimeDocumento::PesquisaParametroClick(QObject* Sender) {
    // Drops the "psq" prefix to get back to the entry: "psqCLIENTE" gives "CLIENTE".
    const QString nome = Sender->objectName().mid(3);
    QWidget* alvo = gbParametros->findChild<QWidget*>(nome, Qt::FindDirectChildrenOnly);
    const QString sql = ComandoPesquisaParametro(int(numero(edtDocumento->Text())), nome);
    if (sql.isEmpty()) return;
    const QVariant v = pesquisa(this, sql, 1, 1, 2);
    if (auto* e = qobject_cast<TEdit*>(alvo)) {
        // A null result leaves the typed value as it was. After a choice the description is
        // refreshed by hand, because setting the text raises no exit event.
        if (!v.isNull()) {
            e->setText(v.toString());
            ParametroExit(e);
        }
        e->setFocus();
    } else if (auto* m = qobject_cast<TMemo*>(alvo)) {
        if (!v.isNull()) m->setLines(m->Lines() << v.toString());
        m->setFocus();
    }
}

void TF_ImprimeDocumento::ParametroExit(QObject* Sender) {
    auto* e = qobject_cast<TEdit*>(Sender);
    if (!e) return;
    auto* descricao = gbParametros->findChild<TLabel*>("lblPsq" + e->objectName());
    // The description label exists only for single entries with a look-up, so its absence ends the
    // method before any query is run.
    if (!descricao) return;
    if (e->Text().isEmpty()) {
        descricao->setCaption({});
        return;
    }
    const QString sql = ComandoPesquisaParametro(int(numero(edtDocumento->Text())), e->objectName());
    if (sql.isEmpty()) return;
    // The first column of the look-up, compared as text with the typed value (bound).
    auto colunas = consulta(sql);
    // This first opening serves to learn the name of the key column. The second column is the
    // description, so a look-up with fewer than two columns, or without rows, just clears the
    // label.
    colunas->Open();
    if (colunas->IsEmpty() || colunas->FieldCount() < 2) {
        descricao->setCaption({});
        return;
    }
    const QString primeira = colunas->Fields(0)->FieldName();
    colunas->Close();
    // The look-up becomes a subquery filtered on its first column. If that is "Código", the
    // condition reads TO_CHAR(PSQ."Código") = :VALOR_PESQUISA. The comparison is textual, so for a
    // numeric column "12" matches 12 but "012" doesn't.
    auto q = consulta(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") PSQ WHERE TO_CHAR(PSQ.") + aspasDuplas(primeira) +
                      QStringLiteral(") = :VALOR_PESQUISA"));
    q->ParamByName("VALOR_PESQUISA")->setAsString(e->Text());
    q->Open();
    descricao->setCaption(q->Eof() ? QString() : q->Fields(1)->AsString());
}

void TF_ImprimeDocumento::PesquisaListaClick(QObject* Sender) {
    const QString nome = Sender->objectName().mid(3);
    QWidget* alvo = gbParametros->findChild<QWidget*>(nome, Qt::FindDirectChildrenOnly);
    const QString sql = ComandoPesquisaParametro(int(numero(edtDocumento->Text())), nome);
    if (sql.isEmpty()) return;
    // The lists are stored before the search, so a look-up whose SQL reads the selection list sees
    // the lines now on the panel.
    preencheListas();
    // Runs before each opening of the dialog's query, so a look-up can depend on other entries of
    // the panel. The exact name is tried first, then any case. A list supplies just its first
    // line, or empty text when it has none.
    const QVariant v = pesquisa(this, sql, 1, 2, 3, [this](TQuery& q) {
        for (int i = 0; i < q.ParamCount(); ++i) {
            TParam* p = q.Params()[i];
            QWidget* w = gbParametros->findChild<QWidget*>(p->Name(), Qt::FindDirectChildrenOnly);
            if (!w) {
                for (QWidget* c : gbParametros->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (c->objectName().compare(p->Name(), Qt::CaseInsensitive) == 0 && !qobject_cast<TLabel*>(c) &&
                        !qobject_cast<TSpeedButton*>(c))
                        w = c;
            }
            if (auto* d = qobject_cast<TDateEdit*>(w)) p->setAsDateTime(QDateTime(d->Date(), QTime(0, 0)));
            else if (auto* e = qobject_cast<TEdit*>(w)) p->setAsString(e->Text());
            else if (auto* m = qobject_cast<TMemo*>(w)) p->setAsString(m->Lines().value(0));
        }
    });
    if (auto* m = qobject_cast<TMemo*>(alvo)) {
        // The choice is added after the existing lines, so repeated searches build up the list.
        if (!v.isNull()) m->setLines(m->Lines() << v.toString());
        m->setFocus();
    } else if (auto* e = qobject_cast<TEdit*>(alvo)) {
        if (!v.isNull()) {
            e->setText(v.toString());
            ParametroExit(e);
        }
        e->setFocus();
    }
}

// ---- preview and print

void TF_ImprimeDocumento::B_VisualizaClick(QObject* Sender) { executa(Sender == B_Imprime, Sender); }

void TF_ImprimeDocumento::executa(bool imprimir, QObject* Sender) {
    if (edtDocumento->Text().trimmed().isEmpty()) {
        caixa(QStringLiteral("Informe um modelo antes !!!"), kAdvertencia, MB_ICONWARNING);
        return;
    }
    const double id = numero(edtDocumento->Text());
    QString tipo;
    try {
        // The row is read again for each run, under the user's groups, so a model changed or
        // withdrawn since it was chosen is noticed here. It then feeds modeloDoRegistro and has to
        // stay open until the output is done.
        Q_Reports->Close();
        Q_Reports->ParamByName("ID_MODELO_DOCUMENTO")->setAsFloat(id);
        Q_Reports->Open();
        if (Q_Reports->IsEmpty()) {
            caixa(kProblemasModelo, kAdvertencia, MB_ICONERROR);
            return;
        }
        tipo = Q_Reports->FieldByName("TIPO")->AsString();
    } catch (const std::exception&) {
        caixa(kProblemasModelo, kAdvertencia, MB_ICONERROR);
        return;
    }
    // Releases the pipelines and queries on every exit from here on, including an exception in
    // preview or print. The early returns above come before anything was created.
    struct Libera {
        TF_ImprimeDocumento* f;
        double id;
        ~Libera() { f->LiberaConsultasModelo(id); }
    } libera{this, id};
    // "R" selects the report path, and any other type is handled as a text document.
    if (tipo == QLatin1String("R")) {
        if (imprimir) ImprimeRelatorio(id);
        else VisualizaRelatorio(id);
    } else {
        if (imprimir) ImprimeDocumentoTexto(Sender, id);
        else VisualizaDocumentoTexto(Sender, id);
    }
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const TParams& Params, QObject* Sender) { semTela(ID, Params, Sender, true); }

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const TParams& Params, QObject* Sender) {
    semTela(ID, Params, Sender, false);
}

void TF_ImprimeDocumento::semTela(double ID, const TParams& Params, QObject* Sender, bool imprimir) {
    // Fifteen significant digits keep a large number whole: 1234567 stays "1234567", where the
    // default six would give "1.23457e+06" and change the model looked up.
    edtDocumento->setText(QString::number(ID, 'g', 15));
    // Builds the panel as if the user had left the field. If ID is the number already loaded, the
    // panel isn't rebuilt, so a parameter absent from Params keeps its earlier value.
    edtDocumentoExit(nullptr);
    for (int i = 0; i < Params.Count(); ++i) {
        const TParam* p = Params[i];
        // Here the name must match exactly, case included. An entry of Params without a widget of
        // that name is passed over.
        QWidget* w = gbParametros->findChild<QWidget*>(p->Name(), Qt::FindDirectChildrenOnly);
        if (qobject_cast<TLabel*>(w) || qobject_cast<TSpeedButton*>(w)) continue;
        if (auto* d = qobject_cast<TDateEdit*>(w)) d->setDate(p->AsDateTime().date());
        else if (auto* e = qobject_cast<TEdit*>(w)) e->setText(p->AsString());
        else if (auto* m = qobject_cast<TMemo*>(w)) m->setText(p->AsString());
    }
    executa(imprimir, Sender);
}

QString TF_ImprimeDocumento::DetectaEditorTexto() { return textos_->DetectaEditorTexto(); }

void TF_ImprimeDocumento::CriaConsultasModelo(const QString& tipo, double id) {
    (void)tipo;  // the pipelines of a report model are made by the report itself
    // Parameters are bound as each query is created. AtribuiParametros runs later, so a panel
    // value replaces one bound here under the same name.
    consultas_->CriaConsultasModelo(id, [id](TQuery& q, const modelos::ConsultaModelo&) { modelos::ligaParametrosModelo(q, id); });
}

void TF_ImprimeDocumento::LiberaConsultasModelo(double id) {
    // The pipelines go first because the report was loaded on these queries. The call is repeated
    // before and after runs, so it may meet a model with nothing created.
    relatorio_.liberaPipelines();
    consultas_->LiberaConsultasModelo(id);
}

bool TF_ImprimeDocumento::preparaRelatorio(double id) {
    // The order matters: leftovers are released, the queries are created, and the report is loaded
    // on them. The values go in before abreDados because AtribuiParametros closes each query it
    // fills. False means that no report resulted, and the callers then do nothing.
    LiberaConsultasModelo(id);
    CriaConsultasModelo(QStringLiteral("R"), id);
    relatorio_.carrega(modelos::modeloDoRegistro(*Q_Reports), *consultas_);
    AtribuiParametros(id);
    relatorio_.abreDados();
    return relatorio_.CurrentReport() != nullptr;
}

void TF_ImprimeDocumento::VisualizaRelatorio(double id) {
    if (preparaRelatorio(id)) PreviewRelatorio(*relatorio_.CurrentReport());
}

void TF_ImprimeDocumento::ImprimeRelatorio(double id) {
    if (!preparaRelatorio(id)) return;
    report::PrintOptions opcoes;
    opcoes.dialog = true;
    report::print(relatorio_.CurrentReport()->layOut(), Printer, opcoes);
}

bool TF_ImprimeDocumento::GeraDocumentoOpenOffice(QObject*, double id) {
    // Ends the previous run's documents before new ones are filled. On success the new ones stay
    // in textos_ for the caller to open or print; on failure the reason is shown and they are
    // closed again here.
    FechaEditorTexto();
    try {
        LiberaConsultasModelo(id);
        CriaConsultasModelo(QStringLiteral("D"), id);
        AtribuiParametros(id);
        textos_->PreencheDocumento(modelos::modeloDoRegistro(*Q_Reports), *consultas_);
        return true;
    } catch (const modelos::ErroModelo& e) {
        caixa(comMotivo(kModeloOpenOffice, e.texto()), kAdvertencia, MB_ICONWARNING);
    } catch (const std::exception& e) {
        caixa(comMotivo(kModeloOpenOffice, QString::fromUtf8(e.what())), kAdvertencia, MB_ICONWARNING);
    }
    FechaEditorTexto();
    return false;
}

void TF_ImprimeDocumento::VisualizaDocumentoTexto(QObject* Sender, double id) {
    if (DetectaEditorTexto() == QLatin1String("NENHUM")) {
        caixa(kSemPrograma, kAdvertencia, MB_ICONERROR);
        return;
    }
    // The documents are left open for the user, so unlike in ImprimeDocumentoTexto they aren't
    // closed afterwards. That happens at the next run, at a change of model or when the screen
    // closes.
    if (GeraDocumentoOpenOffice(Sender, id))
        for (const QString& d : textos_->documentos()) AbreArquivo(d, this);
    caixa(kConcluido, kAviso, MB_ICONINFORMATION);
}

void TF_ImprimeDocumento::ImprimeDocumentoTexto(QObject* Sender, double id) {
    if (DetectaEditorTexto() == QLatin1String("NENHUM")) {
        caixa(kSemPrograma, kAdvertencia, MB_ICONERROR);
        return;
    }
    ImprimeDocumentoOpenOffice(Sender, id);
    // Runs after a cancelled dialog or a failure as well, so printing leaves no document open.
    FechaEditorTexto();
}

void TF_ImprimeDocumento::ImprimeDocumentoOpenOffice(QObject* Sender, double id) {
    // A failure has already been reported by GeraDocumentoOpenOffice. Having no documents or a
    // cancelled dialog ends the print without a message.
    if (!GeraDocumentoOpenOffice(Sender, id)) return;
    if (textos_->documentos().isEmpty() || !PrintDialog1->Execute()) return;
    try {
        // A copy count below 1 is raised to 1, so at least one copy is requested.
        const int copias = std::max(1, Printer.copyCount());
        // A false result means the queue was still busy when the wait ran out, not that sending
        // failed, so it gives a warning and the method goes on. The seconds come from an integer
        // division: 30500 ms is shown as 30.
        if (!textos_->ImprimeDocumentos(Printer.printerName(), copias, Q_Reports->FieldByName("DESCRICAO")->AsString()))
            caixa(QStringLiteral("A fila da impressora ainda tinha trabalhos após %1 segundos. Os documentos foram enviados; a "
                                 "impressão continua.")
                      .arg(textos_->configuracao().filaEsperaMs / 1000),
                  kAviso, MB_ICONWARNING);
    } catch (const modelos::ErroModelo& e) {
        caixa(e.texto(), kAdvertencia, MB_ICONWARNING);
        return;
    }
    caixa(kConcluido, kAviso, MB_ICONINFORMATION);
}

int TF_ImprimeDocumento::TrabalhosNaFila() { return textos_->impressora().TrabalhosNaFila(Printer.printerName()); }

void TF_ImprimeDocumento::FechaEditorTexto() {
    // textos_ is null until FormCreate has run, so a call before that does nothing.
    if (textos_) textos_->FechaEditorTexto();
}

// ---- karvo-screen

namespace edoc {

void registraTelasImpressaoDocumentos() {
    // The modal call receives the address of F_ImprimeDocumento, so the screen shown is reachable
    // through that global.
    ui::registerScreen({"TF_ImprimeDocumento", {}, [](QWidget* app) { ui::showModal(app, &F_ImprimeDocumento); }});
}

}  // namespace edoc
