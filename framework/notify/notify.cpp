/*
 * Lets the user write one message to several entities and stores it as one database row per ticked
 * recipient, with the attachments as further rows. gerenciarNotificacoes has to run first: it sets
 * the process, table and company and fills the recipient list. B_EnviarClick then builds one
 * TNotificacoes per ticked row, validates them all, records new addresses and calls notificar,
 * which replaces the tags and inserts the rows. The form owns the attachments, while the
 * notifications and the entity list only point at objects owned elsewhere.
 */
#include "framework/notify/notify.h"

#include "framework/routines/files.h"
#include "framework/routines/u_karvo_lookups.h"

#include "framework/forms/base_layout.h"
#include "framework/forms/grid_columns.h"
#include "framework/search/dialogos_globais.h"
#include "framework/forms/framework_dialogs.h"
#include "framework/search/pesquisa_global2.h"
#include <data/data.h>
#include <mail/smtp.h>
#include <ui/dbgrid.h>
#include <ui/dialogs.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QTreeWidget>

#include <cmath>

namespace {

using Tags = std::vector<std::pair<QString, std::unique_ptr<TTag>>>;

QString utf8(const char* text) { return QString::fromUtf8(text); }

// The global look-up made at start-up, with the word-search panel.
QVariant pesquisa(const QString& sql) {
    if (!F_PesquisaGlobal2) fw::dialogMissing("TF_PesquisaGlobal2");
    return F_PesquisaGlobal2->Open(sql, 1, 2, 3, pgWordSearch);
}

// Runs a statement with its parameters and commits the session, as a block
// ending in COMMIT would.
void executaEComita(const QString& sql, const std::vector<std::pair<QString, QVariant>>& params) {
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().setText(sql);
    for (const auto& [name, value] : params) q.ParamByName(name)->setValue(value);
    q.ExecSQL();
    // Each statement is committed by itself, so a later failure does not undo rows written
    // earlier. Without an open transaction there is nothing to commit.
    if (q.Database() && q.Database()->InTransaction()) q.Database()->Commit();
}

QString entidadeDe(const TNotificacoes& n) { return "Entidade: " + n.chave.toString() + " - " + n.nome.toString(); }

// Ids reach this point in variants of different types, so both are compared as doubles with a
// small tolerance. A null or non-numeric variant converts to 0, so two such values count as equal.
bool mesmaEntidade(const QVariant& a, const QVariant& b) { return std::abs(a.toDouble() - b.toDouble()) < 1e-9; }

}  // namespace

// ---- records

bool TEntidade::adicionarTag(std::unique_ptr<TTag> tag) {
    // The name is copied out first, because `tag` is empty once it has been moved into the list.
    // Repeated names are accepted; tag() then returns the one added first.
    const QString nome = tag->variavel.toString();
    ListaTags.emplace_back(nome, std::move(tag));
    return false;
}

bool TEntidade::adicionarTag(const QVariant& variavel, const QVariant& valor) {
    return adicionarTag(std::make_unique<TTag>(TTag{variavel, valor}));
}

// Returns the first tag whose name matches without regard to case, or null. The entity keeps
// ownership. The list holds pointers, so the result stays valid when more tags are added, but not
// after its tag is removed.
TTag* TEntidade::tag(const QString& variavel) const {
    for (const auto& [nome, t] : ListaTags)
        if (nome.compare(variavel, Qt::CaseInsensitive) == 0) return t.get();
    return nullptr;
}

// Each notification starts with an empty entity of its own, so `Entidade` can be followed without
// a null check. B_EnviarClick redirects the pointer to the caller's entity when it finds one, and
// `own_` then merely stays unused until the notification dies.
TNotificacoes::TNotificacoes() : own_(std::make_unique<TEntidade>()) { Entidade = own_.get(); }

// The rule lives with the mail layer, which the deliverer shares without the screens.
bool ValidaEmail(const QString& email) { return mail::ValidaEmail(email); }

// ---- the form

TF_Notify::TF_Notify(QWidget* owner) : TF_Single_Form5(owner) {
    // Builds the controls in code, then the queries, then the event handlers and translations. The
    // handlers and hints refer to controls by pointer or object name, so a control has to exist
    // and be named before its line further down.
    setObjectName("F_Notify");
    setCaption(utf8("Notificação"));
    resize(820, 760);

    B_Enviar = fw::speedButton(ToolBar1, "B_Enviar", "&Enviar", QStyle::SP_ArrowForward);
    ToolBar1->moveControl(B_Enviar, 0);
    B_Enviar->OnClick = [this](QObject* s) { B_EnviarClick(s); };

    auto* body = new TPanel(this);
    body->setObjectName("pnlDados");
    body->setBevelOuter(bvNone);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(10, 10, 10, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // These buttons show only an icon, so their hints are the only text that tells the user what
    // they do.
    auto button = [](QWidget* parent, const char* name, QStyle::StandardPixmap glyph) {
        auto* b = new TSpeedButton(parent);
        b->setObjectName(name);
        b->setGlyph(parent->style()->standardIcon(glyph));
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return b;
    };

    L_Remetente = new TLabel(body, "Remetente");
    L_Remetente->setObjectName("L_Remetente");
    cbRemetente = new TComboBox(body, csDropDownList);
    cbRemetente->setObjectName("cbRemetente");
    L_Remetente->setFocusControl(cbRemetente);
    L_Assunto = new TLabel(body, "Assunto");
    L_Assunto->setObjectName("L_Assunto");
    edtAssunto = new TEdit(body);
    edtAssunto->setObjectName("edtAssunto");
    L_Assunto->setFocusControl(edtAssunto);
    btnAssunto = button(body, "btnAssunto", QStyle::SP_FileDialogContentsView);
    L_Mensagem = new TLabel(body, "Mensagem");
    L_Mensagem->setObjectName("L_Mensagem");
    mmoMensagem = new TMemo(body);
    mmoMensagem->setObjectName("mmoMensagem");
    mmoMensagem->setFixedHeight(248);
    L_Mensagem->setFocusControl(mmoMensagem);
    grid->addWidget(L_Remetente, 0, 0);
    grid->addWidget(cbRemetente, 0, 1, 1, 2);
    grid->addWidget(L_Assunto, 1, 0);
    grid->addWidget(edtAssunto, 1, 1);
    grid->addWidget(btnAssunto, 1, 2);
    grid->addWidget(L_Mensagem, 2, 0, Qt::AlignTop);
    grid->addWidget(mmoMensagem, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    // Recipients: an in-memory list of rows.
    qryDestinatario = new TQuery(this);
    qryDestinatario->setObjectName("qryDestinatario");
    qryDestinatario->setDatabaseName("Data_Base");
    // WHERE 1 = 0 makes this query return no rows: it exists to give the list its columns. The
    // RPAD lengths set the text widths and match the field sizes declared below, so a change to
    // one needs the same change to the other.
    qryDestinatario->SQL().Add(
        "SELECT RPAD(' ', 1) SELECIONADO, 0 ID_ENTIDADE, 0 CODIGO_CLIENTE, RPAD(' ', 100) RAZAO_SOCIAL, "
        "RPAD(' ', 2000) EMAIL FROM DUAL WHERE 1 = 0");
    qryDestinatario->AddField<TStringField>("SELECIONADO")->setSize(1);
    qryDestinatario->AddField<TFloatField>("ID_ENTIDADE");
    qryDestinatario->AddField<TFloatField>("CODIGO_CLIENTE");
    qryDestinatario->AddField<TStringField>("RAZAO_SOCIAL")->setSize(100);
    qryDestinatario->AddField<TStringField>("EMAIL")->setSize(2000);
    // With cached updates, posted rows stay in the dataset's memory. The update object makes the
    // result editable, and its statements are mere comments because no table stands behind the
    // list.
    qryDestinatario->setCachedUpdates(true);
    updDestinatario = new TUpdateSQL(this);
    updDestinatario->setObjectName("updDestinatario");
    updDestinatario->ModifySQL().Add("/* lista em memoria */");
    updDestinatario->InsertSQL().Add("/* lista em memoria */");
    updDestinatario->DeleteSQL().Add("/* lista em memoria */");
    qryDestinatario->setUpdateObject(updDestinatario);
    dsDestinatario = new TDataSource(this);
    dsDestinatario->setObjectName("dsDestinatario");
    dsDestinatario->setDataSet(qryDestinatario);

    gbDestinatarios = new TGroupBox(body, utf8("Destinatários"));
    gbDestinatarios->setObjectName("gbDestinatarios");
    auto* dest = new QGridLayout(gbDestinatarios);
    grdDestinatarios = new TDBGrid(gbDestinatarios);
    grdDestinatarios->setObjectName("grdDestinatarios");
    grdDestinatarios->setDataSource(dsDestinatario);
    const fw::GridColumn colunas[] = {{"SELECIONADO", {"", "", ""}, 28},
                                      {"CODIGO_CLIENTE", {"Código", "Código", "Code"}, 70},
                                      {"RAZAO_SOCIAL", {"Razão Social", "Razón Social", "Company Name"}, 250},
                                      {"EMAIL", {"e-mail", "e-mail", "e-mail"}, 320}};
    // Only the tick and the address can be edited in the grid. Code and name come from the entity
    // and stay read-only.
    for (const fw::GridColumn& c : colunas)
        fw::addColumn(grdDestinatarios, c)
            ->setReadOnly(QString(c.field) != "EMAIL" && QString(c.field) != "SELECIONADO");
    // Relies on SELECIONADO being the first entry of `colunas`. The values "1" and "0" are also
    // what marca's callers write and what B_EnviarClick tests, so they have to change together.
    TColumn* tick = grdDestinatarios->Columns[0];
    tick->setCheckBox(true);
    tick->ValueChecked = "1";
    tick->ValueUnchecked = "0";
    btnEmail = button(gbDestinatarios, "btnEmail", QStyle::SP_FileDialogListView);
    btnSelecionarTodos = button(gbDestinatarios, "btnSelecionarTodos", QStyle::SP_DialogYesButton);
    btnDesmarcarTodos = button(gbDestinatarios, "btnDesmarcarTodos", QStyle::SP_DialogNoButton);
    btnInverterSelecao = button(gbDestinatarios, "btnInverterSelecao", QStyle::SP_BrowserReload);
    dest->addWidget(grdDestinatarios, 0, 0, 5, 1);
    int row = 0;
    // The four buttons take rows 0 to 3 beside the grid, which spans five rows. The stretch on the
    // empty row 4 pushes the buttons to the top.
    for (TSpeedButton* b : {btnEmail, btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        dest->addWidget(b, row++, 1);
    dest->setRowStretch(4, 1);
    grid->addWidget(gbDestinatarios, 3, 0, 1, 3);
    grid->setRowStretch(3, 1);

    pnlAnexo = new TPanel(body);
    pnlAnexo->setObjectName("pnlAnexo");
    pnlAnexo->setBevelOuter(bvNone);
    auto* anexo = new QGridLayout(pnlAnexo);
    anexo->setContentsMargins(0, 4, 0, 0);
    L_Anexo = new TLabel(pnlAnexo, "Anexo");
    L_Anexo->setObjectName("L_Anexo");
    lvAnexos = new QTreeWidget(pnlAnexo);
    lvAnexos->setObjectName("lvAnexos");
    lvAnexos->setRootIsDecorated(false);
    lvAnexos->setHeaderLabels({"Arquivo", "Tamanho"});
    lvAnexos->setColumnWidth(0, 560);
    lvAnexos->setMinimumHeight(110);
    btnAnexar = button(pnlAnexo, "btnAnexar", QStyle::SP_FileDialogNewFolder);
    btnRemoverAnexo = button(pnlAnexo, "btnRemoverAnexo", QStyle::SP_TrashIcon);
    anexo->addWidget(L_Anexo, 0, 0, 1, 2);
    anexo->addWidget(lvAnexos, 1, 0, 3, 1);
    anexo->addWidget(btnAnexar, 1, 1);
    anexo->addWidget(btnRemoverAnexo, 2, 1);
    anexo->setRowStretch(3, 1);
    grid->addWidget(pnlAnexo, 4, 0, 1, 3);
    fw::layoutOf(this)->addWidget(body, 1);

    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->setObjectName("OpenDialog1");
    OpenDialog1->Filter = "*.*|*.*";

    qryRemetente = new TQuery(this);
    qryRemetente->setObjectName("qryRemetente");
    qryRemetente->setDatabaseName("Data_Base");
    // The default sender of the process gets ORDEM 1 and the addresses of the logged-in employee
    // ORDEM 2. The order matters, as gerenciarNotificacoes preselects the first entry.
    qryRemetente->SQL().Add("SELECT REMETENTE FROM (");
    qryRemetente->SQL().Add("  SELECT 1 ORDEM, 0 ID, P.REMETENTE_DEFAULT REMETENTE");
    qryRemetente->SQL().Add("    FROM KARVO.PROCESSO_NOTIFICACAO P");
    qryRemetente->SQL().Add("   WHERE P.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO");
    qryRemetente->SQL().Add("  UNION ALL");
    qryRemetente->SQL().Add("  SELECT 2 ORDEM, E.ID_ENTIDADE_EMAIL ID, E.EMAIL REMETENTE");
    qryRemetente->SQL().Add("    FROM KARVO_VEN.ENTIDADE_EMAIL E, KARVO_RH.FUNCIONARIO F");
    qryRemetente->SQL().Add("   WHERE E.ID_ENTIDADE = F.ID_ENTIDADE");
    qryRemetente->SQL().Add("     AND TRIM(F.USERNAME) = TRIM(:USUARIO)");
    qryRemetente->SQL().Add(") ORDER BY ORDEM, ID");

    qryEntidade = new TQuery(this);
    qryEntidade->setObjectName("qryEntidade");
    qryEntidade->setDatabaseName("Data_Base");
    // The LEFT JOIN returns one row even for an entity without addresses, with a null EMAIL.
    // gerenciarNotificacoes needs that row to list the entity at all; an inner join would drop it
    // silently. Addresses without a type count as 'PE'.
    qryEntidade->SQL().Add("SELECT EN.CODIGO_ENTIDADE, EN.NOME, EM.EMAIL, NVL(EM.TIPO_MAIL, 'PE') TIPO_MAIL");
    qryEntidade->SQL().Add("  FROM KARVO_VEN.ENTIDADE EN");
    qryEntidade->SQL().Add("  LEFT JOIN KARVO_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = EN.ID_ENTIDADE");
    qryEntidade->SQL().Add(" WHERE EN.ID_ENTIDADE = :ID_ENTIDADE");
    qryEntidade->SQL().Add(" ORDER BY EM.ID_ENTIDADE_EMAIL");

    btnAssunto->OnClick = [this](QObject* s) { btnAssuntoClick(s); };
    btnEmail->OnClick = [this](QObject* s) { btnEmailClick(s); };
    btnSelecionarTodos->OnClick = [this](QObject* s) { btnSelecionarTodosClick(s); };
    btnDesmarcarTodos->OnClick = [this](QObject* s) { btnDesmarcarTodosClick(s); };
    btnInverterSelecao->OnClick = [this](QObject* s) { btnInverterSelecaoClick(s); };
    btnAnexar->OnClick = [this](QObject* s) { btnAnexarClick(s); };
    btnRemoverAnexo->OnClick = [this](QObject* s) { btnRemoverAnexoClick(s); };
    ui::on(lvAnexos, &QTreeWidget::itemDoubleClicked, this, [this] { lvAnexosDblClick(lvAnexos); });

    siLang_F_Notify = fw::translator(this, "siLang_F_Notify");
    TsiLang* t = siLang_F_Notify;
    t->Caption(objectName(), utf8("Notificação"), utf8("Notificación"), "Notification");
    fw::caption(t, "B_Enviar", {"&Enviar", "&Enviar", "&Send"});
    t->Hint("B_Enviar", utf8("Enviar Notificação"), utf8("Enviar Notificación"), "Send Notification");
    fw::caption(t, "L_Remetente", {"Remetente", "Remitente", "Sender"});
    fw::caption(t, "L_Assunto", {"Assunto", "Asunto", "Subject"});
    t->Hint("btnAssunto", "Selecionar o Assunto", "Seleccionar el Asunto", "Choose the Subject");
    fw::caption(t, "L_Mensagem", {"Mensagem", "Mensaje", "Message"});
    fw::caption(t, "gbDestinatarios", {"Destinatários", "Destinatarios", "Recipients"});
    fw::columnTitles(t, grdDestinatarios, colunas);
    t->Hint("btnEmail", "Selecionar e-mail", "Seleccionar e-mail", "Choose an e-mail address");
    t->Hint("btnSelecionarTodos", "Selecionar Todos", "Seleccionar Todos", "Select All");
    t->Hint("btnDesmarcarTodos", "Desmarcar Todos", "Desmarcar Todos", "Unselect All");
    t->Hint("btnInverterSelecao", utf8("Inverter Seleção"), utf8("Invertir Selección"), "Invert Selection");
    fw::caption(t, "L_Anexo", {"Anexo", "Adjunto", "Attachment"});
    t->Hint("btnAnexar", "Anexar Arquivo", "Adjuntar Archivo", "Attach File");
    t->Hint("btnRemoverAnexo", "Remover Anexo", "Quitar Adjunto", "Remove Attachment");
    // Hints in Portuguese until the translator first runs.
    for (auto [b, h] : {std::pair{B_Enviar, "Enviar Notificação"},
                        {btnAssunto, "Selecionar o Assunto"},
                        {btnEmail, "Selecionar e-mail"},
                        {btnSelecionarTodos, "Selecionar Todos"},
                        {btnDesmarcarTodos, "Desmarcar Todos"},
                        {btnInverterSelecao, "Inverter Seleção"},
                        {btnAnexar, "Anexar Arquivo"},
                        {btnRemoverAnexo, "Remover Anexo"}})
        b->setToolTip(utf8(h));
}

TF_Notify::~TF_Notify() = default;

QString TF_Notify::tipoEmail() const {
    // Gives the address type that is filled in automatically for the process. For a process other
    // than 1 or 2 the result is empty, and the recipients then start without an address.
    if (idProcesso_ == 1) return "FI";
    if (idProcesso_ == 2) return "CP";
    return {};
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const QString& tabela, TListaEntidades* ListaEntidade,
                                      double vCodigoEmpresa, bool vExibiListaAnexos) {
    // Prepares the form for one batch. These three values are kept because B_EnviarClick copies
    // them into each notification it builds.
    idProcesso_ = idTipoProcesso;
    vTabela_ = tabela;
    codigoEmpresa_ = vCodigoEmpresa;
    pnlAnexo->setVisible(vExibiListaAnexos);
    // The message box takes over the room of the attachment panel when that is hidden.
    mmoMensagem->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    // Reopening the query, which returns no rows, empties the list of recipients left from an
    // earlier call.
    qryDestinatario->Close();
    qryDestinatario->Open();

    qryRemetente->Close();
    qryRemetente->ParamByName("ID_PROCESSO")->setAsFloat(idProcesso_);
    qryRemetente->ParamByName("USUARIO")->setAsString(UsuarioAtual().trimmed());
    qryRemetente->Open();
    remetentes_.clear();
    // Blank senders and exact repeats are skipped, so a default sender that is also the employee's
    // own address shows once. The comparison is case-sensitive: two spellings that differ in case
    // both stay.
    for (qryRemetente->First(); !qryRemetente->Eof(); qryRemetente->Next()) {
        const QString r = qryRemetente->FieldByName("REMETENTE")->AsString().trimmed();
        if (!r.isEmpty() && !remetentes_.contains(r)) remetentes_ << r;
    }
    cbRemetente->setItems(remetentes_);
    // Index -1 leaves no sender chosen. The sender text is then blank and validarListaDeEmail
    // refuses it.
    cbRemetente->setItemIndex(remetentes_.isEmpty() ? -1 : 0);

    const QString tipo = tipoEmail();
    // A null list is allowed and leaves the recipients empty.
    if (ListaEntidade) {
        for (const auto& [id, entidade] : *ListaEntidade) {
            qryEntidade->Close();
            qryEntidade->ParamByName("ID_ENTIDADE")->setAsFloat(id.toDouble());
            qryEntidade->Open();
            bool primeira = true;
            for (qryEntidade->First(); !qryEntidade->Eof(); qryEntidade->Next()) {
                // The first row of an entity creates its recipient line, whatever its type; later
                // rows can only add addresses. With type FI and the rows A (FI), B (PE), C (FI),
                // the line starts with A, skips B and ends as "A;C". If the first row is of
                // another type, the line starts blank and is filled by the next FI row.
                const bool doTipo = !tipo.isEmpty() && qryEntidade->FieldByName("TIPO_MAIL")->AsString() == tipo;
                const QString email = qryEntidade->FieldByName("EMAIL")->AsString().trimmed();
                if (primeira) {
                    primeira = false;
                    qryDestinatario->Append();
                    qryDestinatario->FieldByName("SELECIONADO")->setAsString("1");
                    qryDestinatario->FieldByName("ID_ENTIDADE")->setAsFloat(id.toDouble());
                    qryDestinatario->FieldByName("CODIGO_CLIENTE")
                        ->setValue(qryEntidade->FieldByName("CODIGO_ENTIDADE")->Value());
                    qryDestinatario->FieldByName("RAZAO_SOCIAL")
                        ->setAsString(qryEntidade->FieldByName("NOME")->AsString());
                    qryDestinatario->FieldByName("EMAIL")->setAsString(doTipo ? email : QString());
                    qryDestinatario->Post();
                } else if (doTipo && !email.isEmpty()) {
                    TField* f = qryDestinatario->FieldByName("EMAIL");
                    // The line just appended is still the current record, so Edit reopens that
                    // same recipient. Moving the cursor inside this loop would put the address on
                    // another entity.
                    qryDestinatario->Edit();
                    f->setAsString(f->AsString().isEmpty() ? email : f->AsString() + ";" + email);
                    qryDestinatario->Post();
                }
            }
            qryEntidade->Close();
        }
    }
    qryDestinatario->First();
    // Only the pointer is kept, so the caller's list and its entities have to live until the
    // sending is done. B_EnviarClick takes the tags from there.
    ListaEntidades_ = ListaEntidade;
}

void TF_Notify::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Attachments can be added through adicionarAnexo before the form is shown, so the visible
    // list is rebuilt from `listaAnexos_` here.
    mostraAnexos();
}

void TF_Notify::postaDestinatario() {
    // The order matters: the open cell editor first hands its text to the field, then the record
    // is posted. Post is called only in an edit or insert state, because a dataset that is merely
    // browsing rejects it.
    grdDestinatarios->commitEditor();
    if (qryDestinatario->State() == dsEdit || qryDestinatario->State() == dsInsert) qryDestinatario->Post();
}

// ---- attachments

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    const QString nome = anexo.nomeArquivo.toString();
    // Attachments are told apart by file name alone, without regard to case or folder. A second
    // "report.pdf" from another directory is therefore refused with false, and the list stays as
    // it was.
    for (const auto& a : listaAnexos_)
        if (a.first.compare(nome, Qt::CaseInsensitive) == 0) return false;
    // The list stores its own copy with the given entity id, leaving the caller's object
    // unchanged. Id 0 means that the file goes to each recipient, as anexosDe shows.
    auto copia = std::make_unique<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    listaAnexos_.emplace_back(nome, std::move(copia));
    return true;
}

void TF_Notify::removerAnexo(const QString& nomeArquivo) {
    // Uses the same case-blind comparison as adicionarAnexo, so one name matches at most one
    // entry. An unknown name changes nothing.
    std::erase_if(listaAnexos_, [&](const auto& a) { return a.first.compare(nomeArquivo, Qt::CaseInsensitive) == 0; });
}

void TF_Notify::mostraAnexos() {
    lvAnexos->clear();
    for (const auto& [nome, a] : listaAnexos_)
        lvAnexos->addTopLevelItem(new QTreeWidgetItem(QStringList{nome, a->tamanhoArquivo.toString()}));
}

qint64 TF_Notify::TamanhoArquivoBytes(const QString& caminho) const {
    const QFileInfo info(caminho);
    // A missing path or a directory gives -1, which sets it apart from an existing empty file with
    // size 0.
    return info.exists() && info.isFile() ? info.size() : -1;
}

QString TF_Notify::getTamanhoArquivoFormatado(const QString& caminho) const {
    // The limits are exclusive, so a size exactly on a limit keeps the smaller unit: 1024 gives
    // 1024 bytes and 1048576 gives 1024 Kb. In between, 1536 / 1024 is shown as 1.5 Kb.
    const double bytes = double(TamanhoArquivoBytes(caminho));
    constexpr double kb = 1024, mb = 1024 * kb, gb = 1024 * mb;
    if (bytes > gb) return FormatFloat("#.##", bytes / gb) + " Gb";
    if (bytes > mb) return FormatFloat("#.##", bytes / mb) + " Mb";
    if (bytes <= kb) return FormatFloat("#.##", bytes) + " bytes";
    return FormatFloat("#.##", bytes / kb) + " Kb";
}

void TF_Notify::btnAnexarClick(QObject*) {
    if (!OpenDialog1->Execute()) return;
    const QString caminho = OpenDialog1->FileName;
    const QFileInfo info(caminho);
    if (!info.exists()) return;
    // The size text is worked out now and stored with the attachment; it is not refreshed if the
    // file changes later. The file's content is read only in notificar, so the file has to stay at
    // this path until then.
    TAnexo anexo{info.fileName(), caminho, getTamanhoArquivoFormatado(caminho), 0};
    // The visible line is added only when the list accepted the file, which keeps the two in step.
    if (adicionarAnexo(anexo, 0)) {
        lvAnexos->addTopLevelItem(new QTreeWidgetItem(QStringList{info.fileName(), anexo.tamanhoArquivo.toString()}));
    } else {
        MessageDlg(utf8("ATENÇÃO: O Arquivo ") + "\" " + info.fileName() + "\"" +
                       utf8(" já foi anexado. Por favor verifique."),
                   mtWarning, mbOK);
    }
}

void TF_Notify::btnRemoverAnexoClick(QObject*) {
    QTreeWidgetItem* item = lvAnexos->currentItem();
    // A tree can have a current item that is not selected. Requiring both avoids removing a file
    // the user does not see highlighted.
    if (!item || !item->isSelected()) return;
    // The name is read from the item before the item is deleted. Deleting a QTreeWidgetItem also
    // takes it out of its tree, so no rebuild is needed.
    removerAnexo(item->text(0));
    delete item;
}

void TF_Notify::lvAnexosDblClick(QObject*) {
    QTreeWidgetItem* item = lvAnexos->currentItem();
    if (!item) return;
    // The exact comparison is enough here, because the text in the view was copied from the same
    // stored name.
    for (const auto& [nome, a] : listaAnexos_)
        if (nome == item->text(0)) AbreArquivo(a->caminhoArquivo.toString(), this);
}

// ---- recipients

void TF_Notify::marca(const std::function<QString(const QString&)>& novo) {
    // Runs `novo` on the tick of each recipient. A half-finished edit is posted first, so that
    // moving through the rows starts from a settled record and the user's last change is included.
    postaDestinatario();
    if (!qryDestinatario->Active()) return;
    // The loop moves the dataset's own cursor, so the user's row is remembered. Controls are
    // disabled meanwhile to keep the grid from following each step.
    const TBookmark where = qryDestinatario->GetBookmark();
    qryDestinatario->DisableControls();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        TField* f = qryDestinatario->FieldByName("SELECIONADO");
        qryDestinatario->Edit();
        f->setAsString(novo(f->AsString()));
        qryDestinatario->Post();
    }
    // The cursor goes back before the controls are enabled again, so the grid redraws once, on the
    // row where the user was.
    if (qryDestinatario->BookmarkValid(where)) qryDestinatario->GotoBookmark(where);
    qryDestinatario->EnableControls();
}

void TF_Notify::btnSelecionarTodosClick(QObject*) {
    marca([](const QString&) { return QStringLiteral("1"); });
}

void TF_Notify::btnDesmarcarTodosClick(QObject*) {
    marca([](const QString&) { return QStringLiteral("0"); });
}

void TF_Notify::btnInverterSelecaoClick(QObject*) {
    // Any value other than "1" counts as unticked and becomes "1", a blank one included.
    marca([](const QString& s) { return s == "1" ? QStringLiteral("0") : QStringLiteral("1"); });
}

void TF_Notify::btnEmailClick(QObject*) {
    postaDestinatario();
    // Without a current recipient there is no entity whose addresses could be listed and no line
    // to receive the choice.
    if (!qryDestinatario->Active() || qryDestinatario->IsEmpty()) return;
    const QString tipo = idProcesso_ == 1 ? "FI" : idProcesso_ == 2 ? "CP" : "TODOS";
    const qint64 codigo = qryDestinatario->FieldByName("CODIGO_CLIENTE")->AsInteger();
    // The look-up takes finished SQL text without parameters, so the values are put into the
    // string. They are an integer and one of three fixed words; a value typed by the user would
    // need quoting here.
    const QString sql =
        utf8(
            "SELECT E.EMAIL \"Email\", "
            "DECODE(E.TIPO_MAIL, 'FI', 'Financeiro', 'FA', 'Faturamento', 'CO', 'Comercial', 'EX', 'Exportação', "
            "'PE', 'Pessoal', 'CP', 'Compras', 'Transferencia de Arquivos') \"Tipo de Email\" "
            "FROM KARVO_VEN.ENTIDADE_EMAIL E, KARVO_VEN.ENTIDADE EN "
            "WHERE E.ID_ENTIDADE = EN.ID_ENTIDADE AND EN.CODIGO_ENTIDADE = %1 AND NVL(E.TIPO_MAIL, 'PE') <> '%2'")
            .arg(codigo)
            .arg(tipo);
    const QVariant escolhido = pesquisa(sql);
    const QString email = escolhido.toString().trimmed();
    // A cancelled search or a blank address leaves the recipient untouched.
    if (escolhido.isNull() || email.isEmpty()) return;
    TField* f = qryDestinatario->FieldByName("EMAIL");
    qryDestinatario->Edit();
    // The choice is added after a semicolon, the separator by which validarListaDeEmail and
    // registraEmails split the field. A field holding only spaces is replaced instead.
    f->setAsString(f->AsString().trimmed().isEmpty() ? email : f->AsString() + ";" + email);
    qryDestinatario->Post();
}

void TF_Notify::btnAssuntoClick(QObject*) {
    const QString processo = QString::number(qint64(idProcesso_));
    // The search returns only the code of the chosen text, so subject and message are fetched
    // afterwards by that code. The same process condition is used in both steps.
    const QVariant codigo = pesquisa(
        utf8("SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\" FROM KARVO.AUTO_TEXTO "
             "WHERE ID_PROCESSO_NOTIFICACAO = ") +
        processo);
    if (codigo.isNull()) return;
    const QString condicao = "ID_PROCESSO_NOTIFICACAO = " + processo;
    edtAssunto->setText(BuscaCampo("KARVO.AUTO_TEXTO", "ASSUNTO", "ID_AUTO_TEXTO", condicao, codigo).toString());
    const QString mensagem = BuscaCampo("KARVO.AUTO_TEXTO", "MENSAGEM", "ID_AUTO_TEXTO", condicao, codigo).toString();
    // The subject is replaced, but the message is added below what is already written, so several
    // texts can be combined.
    QStringList linhas = mmoMensagem->Lines();
    linhas << mensagem;
    mmoMensagem->setLines(linhas);
}

// ---- sending

QString TF_Notify::SubstituiVariavelMensagem(const Tags& tags, const QString& texto) const {
    QString out = texto;
    // Tags are applied one after another on the growing result, so a value that contains the name
    // of a later tag is replaced in turn. The order in the list can therefore change the text.
    for (const auto& [nome, tag] : tags) {
        const QString variavel = tag->variavel.toString();
        // A blank name has to be skipped, because QString::replace with an empty search text would
        // insert the value around each character.
        if (!variavel.isEmpty()) out.replace(variavel, tag->valor.toString(), Qt::CaseInsensitive);
    }
    return out;
}

bool TF_Notify::validarListaDeEmail(TListaNotificacoes& lista) {
    auto falha = [](const char* texto, const TNotificacoes& n) {
        MessageDlg(utf8(texto) + n.chave.toString() + " - " + n.nome.toString() + "!", mtWarning, mbOK);
        return false;
    };
    // Stops at the first problem and names the entity concerned, so the user sees one message at a
    // time. Nothing has been written to the database at this point, and one bad entry holds back
    // the whole batch.
    for (const auto& n : lista) {
        if (n->mensagem.toString().trimmed().isEmpty())
            return falha("É Necessário Informar uma Mensagem para a Entidade: ", *n);
        if (n->remetente.toString().trimmed().isEmpty())
            return falha("É Necessário Informar o Remetente para a Entidade: ", *n);
        if (n->assunto.toString().trimmed().isEmpty())
            return falha("É Necessário Informar o Assunto para a Entidade: ", *n);
        const QString destinatario = n->destinatario.toString().trimmed();
        if (destinatario.isEmpty()) return falha("É Necessário informar o Email para a Entidade: ", *n);
        // Each address between semicolons is checked by itself: in "A;B", a bad B rejects the
        // recipient even if A is good. Empty pieces are passed to ValidaEmail too.
        for (const QString& email : destinatario.split(';'))
            if (!ValidaEmail(email.trimmed())) return falha("Email Inválido para a Entidade: ", *n);
    }
    return true;
}

void TF_Notify::registraEmails(const TListaNotificacoes& lista) {
    // Differs from tipoEmail in the last case: an address used in any other process is recorded as
    // 'PE', the type the queries also assume when none is stored.
    const QString tipo = idProcesso_ == 1 ? "FI" : idProcesso_ == 2 ? "CP" : "PE";
    for (const auto& n : lista) {
        QString destinatario = n->destinatario.toString().trimmed() + ";";
        // Line breaks are removed before splitting, as the field can be edited by hand and a break
        // would otherwise become part of an address.
        destinatario.remove("\r\n");
        for (const QString& parte : destinatario.split(';')) {
            const QString email = parte.trimmed();
            if (email.isEmpty()) continue;
            try {
                TQuery q;
                q.setDatabaseName("Data_Base");
                q.SQL().Add("SELECT COUNT(*) QTDE FROM KARVO_VEN.ENTIDADE_EMAIL");
                q.SQL().Add(" WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = :TIPO AND LOWER(EMAIL) = LOWER(:EMAIL)");
                q.ParamByName("ID_ENTIDADE")->setAsFloat(n->chave.toDouble());
                q.ParamByName("TIPO")->setAsString(tipo);
                q.ParamByName("EMAIL")->setAsString(email);
                q.Open();
                // The check covers entity, type and address together, ignoring case. An address
                // known only as 'PE' is thus added again as 'FI' when used in process 1, and the
                // next notification of that process fills it in by itself.
                if (q.Fields(0)->AsInteger() > 0) continue;
                q.Close();
                // Stored in lower case and committed at once, so the check above finds the address
                // if it appears again later in the same batch.
                executaEComita(
                    "INSERT INTO KARVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, EMAIL, TIPO_MAIL) "
                    "VALUES (:ID, :ID_ENTIDADE, :EMAIL, :TIPO)",
                    {{"ID", ProximaSequencia("KARVO_VEN.SQ_ENTIDADE_EMAIL")},
                     {"ID_ENTIDADE", n->chave.toDouble()},
                     {"EMAIL", email.toLower()},
                     {"TIPO", tipo}});
            } catch (const std::exception&) {
                // An address that cannot be recorded does not stop the sending.
            }
        }
    }
}

std::vector<TAnexo*> TF_Notify::anexosDe(const TNotificacoes& n) const {
    std::vector<TAnexo*> out;
    // Id 0 marks a file for all recipients; otherwise the file's entity has to match that of the
    // notification. The returned pointers still belong to the form's attachment list.
    for (const auto& [nome, a] : n.ListaAnexos)
        if (a->idEntidade.toDouble() == 0 || mesmaEntidade(a->idEntidade, n.Entidade->idEntidade)) out.push_back(a);
    return out;
}

bool TF_Notify::notificar(TListaNotificacoes& lista) {
    bool todas = true;
    for (const auto& n : lista) {
        // Each notification has its own try block: an error is reported and turns the result to
        // false, but the remaining recipients are still processed.
        try {
            // The number is drawn before the insert because the attachment rows below refer to it.
            const double id = ProximaSequencia("KARVO.SQ_NOTIFICACAO");
            const std::vector<TAnexo*> anexos = anexosDe(*n);
            // The tag has to be filled before the texts are replaced, or the message would show
            // its old value. Two files give, for example, "a.pdf; b.pdf". An entity without this
            // tag is left as it is.
            if (TTag* t = n->Entidade->tag("<LISTA_ANEXO>")) {
                QStringList nomes;
                for (TAnexo* a : anexos) nomes << a->nomeArquivo.toString();
                t->valor = nomes.join("; ");
            }
            const Tags& tags = n->Entidade->ListaTags;
            // The row is written with ENVIADO 0 and no mail is sent here. The tags are replaced
            // before storing, so the row holds the finished text and later changes to the entity
            // do not reach it.
            executaEComita(
                "INSERT INTO KARVO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, "
                "TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) "
                "VALUES (:ID, :PROCESSO, SYSDATE, :USUARIO, 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, "
                ":TABELA, :CHAVE, :EMPRESA)",
                {{"ID", id},
                 {"PROCESSO", n->idProcesso.toDouble()},
                 {"USUARIO", UsuarioAtual().trimmed()},
                 // Header texts keep no line break (a trade name may bring one).
                 {"REMETENTE", mail::foldLines(SubstituiVariavelMensagem(tags, n->remetente.toString()))},
                 {"DESTINATARIO", mail::foldLines(SubstituiVariavelMensagem(tags, n->destinatario.toString()))},
                 {"ASSUNTO", mail::foldLines(SubstituiVariavelMensagem(tags, n->assunto.toString()))},
                 {"MENSAGEM", SubstituiVariavelMensagem(tags, n->mensagem.toString())},
                 {"TABELA", n->tabela.toString()},
                 {"CHAVE", n->chave.toDouble()},
                 {"EMPRESA", n->codigoEmpresa.toDouble()}});
            // The notification is already committed here. A file that fails is reported and
            // skipped, while the notification and the other files stay stored.
            for (TAnexo* a : anexos) {
                try {
                    QFile file(a->caminhoArquivo.toString());
                    // Thrown so that an unreadable file takes the same path as a failed insert,
                    // with the file name and the system's reason in the message.
                    if (!file.open(QIODevice::ReadOnly))
                        throw std::runtime_error(
                            QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()).toStdString());
                    const QByteArray bytes = file.readAll();
                    executaEComita(
                        "INSERT INTO KARVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, "
                        "NOME_ARQUIVO) VALUES (:ID, :ID_NOTIFICACAO, :ANEXO, :NOME)",
                        {{"ID", ProximaSequencia("KARVO.SQ_NOTIFICACAO_ANEXO")},
                         {"ID_NOTIFICACAO", id},
                         {"ANEXO", bytes},
                         {"NOME", a->nomeArquivo.toString()}});
                } catch (const std::exception& e) {
                    todas = false;
                    MessageDlg(utf8("Erro ao gerar Anexo Notificação. Erro: ") + QString::fromUtf8(e.what()) + "\n" +
                                   entidadeDe(*n) + "\n" + "Arquivo: " + a->nomeArquivo.toString(),
                               mtError, mbOK);
                }
            }
        } catch (const std::exception& e) {
            todas = false;
            MessageDlg(utf8("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()) + "\n" + entidadeDe(*n),
                       mtError, mbOK);
        }
    }
    return todas;
}

void TF_Notify::B_EnviarClick(QObject*) {
    if (MessageDlg(utf8("Deseja Enviar as Notificações?"), mtConfirmation, mbYes | mbNo) != mrYes) return;
    try {
        // Brings in the cell still being edited; without it, a tick or address typed just before
        // the click would be missed.
        postaDestinatario();
        bool algum = false;
        // A first pass only looks for a tick. If there is none, the return leaves the form open,
        // so the user can choose recipients without losing the message.
        for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next())
            if (qryDestinatario->FieldByName("SELECIONADO")->AsString() == "1") algum = true;
        if (!algum) {
            MessageDlg(utf8("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."), mtWarning,
                       mbOK);
            return;
        }
        // The list is rebuilt on each attempt, so nothing from a failed earlier one is sent along.
        listaNotificacoes_.clear();
        for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
            if (qryDestinatario->FieldByName("SELECIONADO")->AsString() != "1") continue;
            auto n = std::make_unique<TNotificacoes>();
            n->assunto = edtAssunto->Text();
            n->mensagem = mmoMensagem->Text();
            n->remetente = cbRemetente->Text();
            // Subject, message and sender are the same for the whole batch; from here on the
            // values differ per recipient. The address is taken from the grid, including what the
            // user changed by hand.
            n->destinatario = qryDestinatario->FieldByName("EMAIL")->AsString();
            n->tabela = vTabela_;
            n->chave = qryDestinatario->FieldByName("ID_ENTIDADE")->Value();
            n->nome = qryDestinatario->FieldByName("RAZAO_SOCIAL")->AsString();
            n->idProcesso = idProcesso_;
            n->codigoEmpresa = codigoEmpresa_;
            // Only pointers are handed over, so `listaAnexos_` must not change until notificar has
            // finished.
            for (const auto& [nome, a] : listaAnexos_) n->ListaAnexos.emplace_back(nome, a.get());
            // Links the recipient to the caller's entity, whose tags fill in the texts. Without a
            // match the notification keeps its own empty entity and the texts are stored with
            // their tags unreplaced.
            if (ListaEntidades_)
                for (const auto& [id, entidade] : *ListaEntidades_)
                    if (entidade && mesmaEntidade(id.toDouble(), n->chave)) n->Entidade = entidade;
            // The pointer is taken before the move leaves `n` empty. The object itself does not
            // move, so the pointer stays valid until the list is cleared.
            notificacoes = n.get();
            listaNotificacoes_.push_back(std::move(n));
        }
        // Validation comes before both writing steps, so a refused batch leaves no rows behind.
        // The success message appears only if each notification and each attachment was stored.
        if (validarListaDeEmail(listaNotificacoes_)) {
            registraEmails(listaNotificacoes_);
            if (notificar(listaNotificacoes_)) MessageDlg(utf8("Notificações Geradas com Sucesso!"), mtWarning, mbOK);
        }
        // The pointer is reset before the list that owns its object is cleared, so it does not
        // dangle.
        notificacoes = nullptr;
        listaNotificacoes_.clear();
        Close();
    } catch (const std::exception& e) {
        // Same clean-up as after a normal run, but without Close: the form stays open with the
        // user's input after the error message.
        notificacoes = nullptr;
        listaNotificacoes_.clear();
        MessageDlg("Erro: " + QString::fromUtf8(e.what()), mtWarning, mbOK);
    }
}
