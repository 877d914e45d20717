/*
 * Keeps the monitoring requests of a purchase order: it lists those stored for the order and its
 * two farms, asks the external service about them and writes the answers to the request row and to
 * the order. The constructor places the controls in panels of the detail form, and
 * ConfiguraMonitoramento shows or hides them by purchase parameter and opens the list. One handler
 * serves three request buttons and chooses between following up and asking anew; another consults
 * the selected request. Both call the service first, store the answer through grava inside
 * emTransacao, and reload the list on leaving. The list reads farm ids from KARVO.CLAUSULA_IN, so
 * listaPropriedades has to fill them before abreSolicitacoes.
 */
#include "purchase/orders/monitoring/monitoramento_ordem.h"

#include "integrations/clientes/nice_planet_api.h"
#include "purchase/orders/monitoring/prioridade_monitoramento.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace purchase {

namespace {

// The same 25 stands as a literal in the text of kSolicitacoes, so the two have to change
// together.
constexpr int kChaveSolicitacoes = 25;
// A key of its own, so that narrowing the farms for one click leaves the grid's list under the
// other key as it was.
constexpr int kChavePropriedades = 26;

// Null counts as 0, which lets an unset farm id be bound and compared as a number.
double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
QString u8(const char* s) { return QString::fromUtf8(s); }

// A request shows when it belongs to the order, or when it has no order yet and its farm is in the
// list under key 25. The quoted aliases feed the grid, while the plain names repeated after them
// are what the code reads. The two CASE flags tell which of the order's farms a row is for; if
// both farms are number 10, a row of farm 10 has 1 in both. The newest request comes first.
const char* const kSolicitacoes = R"(SELECT M.ID_ORDEM_COMPRA_MONITORAMENTO "ID", M.DATA_SOLICITACAO "Data",
       M.USUARIO_SOLICITACAO "Usuário", M.DESCRICAO_SOLICITACAO "Situação", E.NOME "Pecuarista",
       P.DESCRICAO "Propriedade Rural", M.MENSAGEM "Mensagem", M.ID_MONITORAMENTO "Monitoramento",
       M.DESCRICAO_MONITORAMENTO "Situação Monitoramento", M.ID_ORDEM_COMPRA_MONITORAMENTO,
       M.ID_ORDEM_COMPRA_GADO, M.ID_PROPRIEDADE_RURAL, M.ID_SOLICITACAO, M.SITUACAO_SOLICITACAO,
       M.ID_MONITORAMENTO, M.SITUACAO_MONITORAMENTO,
       CASE WHEN M.ID_PROPRIEDADE_RURAL = :PROPRIEDADE THEN 1 ELSE 0 END PROPRIEDADE_PRINCIPAL,
       CASE WHEN M.ID_PROPRIEDADE_RURAL = :RECEBIMENTO THEN 1 ELSE 0 END PROPRIEDADE_RECEBIMENTO
  FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO M
  LEFT JOIN KARVO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = M.ID_PROPRIEDADE_RURAL
  LEFT JOIN KARVO_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE
 WHERE M.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
    OR (M.ID_ORDEM_COMPRA_GADO IS NULL
        AND M.ID_PROPRIEDADE_RURAL IN (SELECT NUMERO FROM KARVO.CLAUSULA_IN WHERE CHAVE = 25))
 ORDER BY M.ID_ORDEM_COMPRA_MONITORAMENTO DESC)";

constexpr fw::GridColumn kColunas[] = {
    {"ID", {"ID"}, 50},
    {"Data", {"Data"}, 120},
    {"Usuário", {"Usuário"}, 90},
    {"Situação", {"Situação"}, 110},
    {"Pecuarista", {"Pecuarista"}, 170},
    {"Propriedade Rural", {"Propriedade Rural"}, 170},
    {"Mensagem", {"Mensagem"}, 200},
    {"Monitoramento", {"Monitoramento"}, 90},
    {"Situação Monitoramento", {"Situação Monitoramento"}, 130},
};

// Runs `f` in a transaction of its own unless one is open already.
template <class F>
void emTransacao(TDatabase* db, F&& f) {
    // Inside a transaction that is already open the work merely joins it, and commit or rollback
    // is left to whoever opened it.
    const bool propria = !db->InTransaction();
    if (propria) db->StartTransaction();
    try {
        f();
        // The state is asked again because f may itself have ended the transaction, for instance
        // while saving the order.
        if (propria && db->InTransaction()) db->Commit();
    } catch (...) {
        if (propria && db->InTransaction()) db->Rollback();
        // Rethrown so that the caller's remaining steps do not run as if the data had been stored.
        throw;
    }
}

// An invalid date, meaning the answer had none, is stored as null.
QVariant data(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); }
QVariant texto(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }
// Text that is not a number becomes null rather than 0: " 12 " gives 12, while "", "abc" and
// "12,5" give null, since the conversion expects a decimal point.
QVariant numero(const QString& t) {
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

}  // namespace

// The detail form is the QObject parent, so it deletes this object, and the object name set here
// is what de() searches for. The form's Panel25, tbPropriedadeRecebimento and tabMonitoramento
// must exist already, as controls are created inside them.
MonitoramentoOrdem::MonitoramentoOrdem(TF_OrdemCompraDetalhe& d) : QObject(&d), d_(d) {
    setObjectName("MonitoramentoOrdem");
    auto botao = [](QWidget* pai, const char* nome, const char* texto) {
        auto* b = new TSpeedButton(pai, u8(texto));
        b->setObjectName(nome);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    // Edits made here are bound to the order's own data source, so a typed number is a change to
    // the order record and is saved with it.
    auto edit = [&](QWidget* pai, const char* nome, const char* campo) {
        auto* e = new TDBEdit(pai);
        e->setObjectName(nome);
        e->setDataSource(d.DS_MainTable);
        e->setDataField(u8(campo));
        return e;
    };
    // The order's property: beside the header.
    pnlMonitoramentoTAC = new TPanel(d.Panel25);
    pnlMonitoramentoTAC->setObjectName("pnlMonitoramentoTAC");
    auto* h = new QHBoxLayout(pnlMonitoramentoTAC);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(fw::label(pnlMonitoramentoTAC, "lblNumeroTAC", "Nº Monitoramento TAC"));
    DBEdtNumeroTAC = edit(pnlMonitoramentoTAC, "DBEdtNumeroTAC", "NUMERO_MONITORAMENTO_TAC");
    h->addWidget(DBEdtNumeroTAC, 1);
    btnIntegracaoNicePlanet = botao(pnlMonitoramentoTAC, "btnIntegracaoNicePlanet", "Solicitar Monitoramento");
    h->addWidget(btnIntegracaoNicePlanet);
    if (auto* g = qobject_cast<QGridLayout*>(d.Panel25->layout()))
        g->addWidget(pnlMonitoramentoTAC, g->rowCount(), 0, 1, 6);
    // Hidden until ConfiguraMonitoramento has read the parameter that turns the integration on.
    pnlMonitoramentoTAC->setVisible(false);
    // The receiving property.
    auto* r = new QHBoxLayout;
    r->addWidget(fw::label(d.tbPropriedadeRecebimento, "lblMonitTacReceb", "Nº Monitoramento TAC"));
    edtMonitTacReceb = edit(d.tbPropriedadeRecebimento, "edtMonitTacReceb", "NUMERO_MONIT_TAC_RECEB");
    r->addWidget(edtMonitTacReceb, 1);
    btnSolicitacaoReceb = botao(d.tbPropriedadeRecebimento, "btnSolicitacaoReceb", "Solicitar Monitoramento");
    r->addWidget(btnSolicitacaoReceb);
    auto* rv = qobject_cast<QBoxLayout*>(d.tbPropriedadeRecebimento->layout());
    // Without a box layout to extend, the page gets a vertical one, so the row below has somewhere
    // to go.
    if (!rv) rv = new QVBoxLayout(d.tbPropriedadeRecebimento);
    rv->addLayout(r);
    rv->addStretch(1);
    // The requests' page.
    grpSolicitacao = new TGroupBox(d.tabMonitoramento, u8("Solicitação"));
    grpSolicitacao->setObjectName("grpSolicitacao");
    auto* gs = new QHBoxLayout(grpSolicitacao);
    bNovaSolicitacao = botao(grpSolicitacao, "bNovaSolicitacao", "Inserir Solicitação de Monitoramento");
    btnAtualizaSolicitacao = botao(grpSolicitacao, "btnAtualizaSolicitacao", "Consultar Solicitação de Monitoramento");
    gs->addWidget(bNovaSolicitacao);
    gs->addWidget(btnAtualizaSolicitacao);
    gs->addStretch(1);
    Q_OrdemCompraMonitoramento = new TQuery(this);
    Q_OrdemCompraMonitoramento->setObjectName("Q_OrdemCompraMonitoramento");
    Q_OrdemCompraMonitoramento->setDatabaseName("Data_Base");
    Q_OrdemCompraMonitoramento->SQL().setText(u8(kSolicitacoes));
    DS_OrdemCompraMonitoramento = new TDataSource(this);
    DS_OrdemCompraMonitoramento->setDataSet(Q_OrdemCompraMonitoramento);
    grdSolicitacao = new TDBGrid(d.tabMonitoramento);
    grdSolicitacao->setObjectName("grdSolicitacao");
    grdSolicitacao->setReadOnly(true);
    grdSolicitacao->setDataSource(DS_OrdemCompraMonitoramento);
    fw::addColumns(grdSolicitacao, kColunas);
    Q_Monitoramento = new TQuery(this);
    Q_Monitoramento->setObjectName("Q_Monitoramento");
    Q_Monitoramento->setDatabaseName("Data_Base");
    Q_Monitoramento->SQL().setText(
        "SELECT * FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_MONITORAMENTO = :ID_MONITORAMENTO");
    // Moving to another request reloads its full monitoring record and the button captions. A
    // request without a monitoring number binds null, which equals nothing in SQL, so the record
    // set is then empty.
    Q_OrdemCompraMonitoramento->AfterScroll = [this](TDataSet* q) {
        Q_Monitoramento->Close();
        Q_Monitoramento->ParamByName("ID_MONITORAMENTO")->setValue(q->FieldByName("ID_MONITORAMENTO")->Value());
        Q_Monitoramento->Open();
        AtualizaBotoesMonitoramento();
    };
    if (auto* g = qobject_cast<QGridLayout*>(d.tabMonitoramento->layout())) {
        // rowCount() is read anew for each widget, so the grid lands below the group box. The
        // grid's row is then the last one, hence the minus 1 when it is given the spare height.
        g->addWidget(grpSolicitacao, g->rowCount(), 0, 1, 2);
        g->addWidget(grdSolicitacao, g->rowCount(), 0, 1, 2);
        g->setRowStretch(g->rowCount() - 1, 1);
    }
    // The shared handler tells the three apart by Sender, so a button added here also needs its
    // case there.
    for (TSpeedButton* b : {btnIntegracaoNicePlanet, btnSolicitacaoReceb, bNovaSolicitacao})
        b->OnClick = [this](QObject* s) { btnIntegracaoNicePlanetClick(s); };
    btnAtualizaSolicitacao->OnClick = [this](QObject* s) { btnAtualizaSolicitacaoClick(s); };
    // Created once and reused for each new request, which is why the handler sets the priority
    // choice again before showing it.
    F_Prioridade = TForm::Create<TF_OrdemCompraDetalhePrioridadeMonitoramento>(&d);
}

MonitoramentoOrdem::~MonitoramentoOrdem() = default;

// Looks only among the form's direct children and gives null if the object has not been created
// for this form.
MonitoramentoOrdem* MonitoramentoOrdem::de(TF_OrdemCompraDetalhe& d) {
    return d.findChild<MonitoramentoOrdem*>("MonitoramentoOrdem", Qt::FindDirectChildrenOnly);
}

// Gives an empty string when the purchase form is absent or its parameter query is closed or has
// no row. Comparisons with "1" then fail, so the options tested that way count as off.
QString MonitoramentoOrdem::parametro(const char* coluna) const {
    TQuery* p = F_OrdemCompra ? F_OrdemCompra->Q_Parametro_Compra : nullptr;
    if (!p || !p->Active() || p->IsEmpty()) return {};
    return p->FieldByName(coluna)->AsString();
}

bool MonitoramentoOrdem::integracao() const { return parametro("UTILIZA_INTEGRACAO_NICEPLANET") == QLatin1String("1"); }

// Replaces the list under the key instead of adding to it. The order's farm goes in whenever it is
// asked for, the receiving farm only if it is set: with farm 10 and no receiving farm, asking for
// both leaves just 10.
void MonitoramentoOrdem::listaPropriedades(int chave, bool principal, bool recebimento) {
    LimpaClausulaIn(chave);
    const double prop = num(d_.MainTable->FieldByName("ID_PROPRIEDADE_RURAL")->Value());
    const double receb = num(d_.MainTable->FieldByName("ID_PROPRIEDADE_RURAL_RECEB")->Value());
    if (principal) InsereClausulaIn(chave, prop);
    if (recebimento && receb != 0) InsereClausulaIn(chave, receb);
}

// Reads the ids from the order's current record and reopens the query, which moves the cursor; a
// caller that needs the selected row must note its key first. The farms under key 25 have to be
// listed beforehand.
void MonitoramentoOrdem::abreSolicitacoes() {
    TQuery* q = Q_OrdemCompraMonitoramento;
    q->Close();
    q->ParamByName("ID_ORDEM_COMPRA_GADO")->setValue(num(d_.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()));
    q->ParamByName("PROPRIEDADE")->setValue(num(d_.MainTable->FieldByName("ID_PROPRIEDADE_RURAL")->Value()));
    q->ParamByName("RECEBIMENTO")->setValue(num(d_.MainTable->FieldByName("ID_PROPRIEDADE_RURAL_RECEB")->Value()));
    q->Open();
    // The format is set after opening, once the field can be looked up; "nn" stands for minutes,
    // as "mm" is the month.
    if (TField* f = q->FindField("Data")) f->setDisplayFormat("dd/mm/yyyy hh:nn");
}

// Works on the order that is current in MainTable, so it has to run again when another order is
// loaded or its status changes.
void MonitoramentoOrdem::ConfiguraMonitoramento() {
    const bool liga = integracao();
    pnlMonitoramentoTAC->setVisible(liga);
    d_.tbPropriedadeRecebimento->setTabVisible(liga);
    // The monitoring numbers can be typed only while the order is in status "PE". The handlers
    // write to the fields rather than the edits, so this lock does not hold them back.
    const bool pendente = d_.MainTable->FieldByName(u8("Situação"))->AsString() == QLatin1String("PE");
    DBEdtNumeroTAC->setReadOnly(!pendente);
    edtMonitTacReceb->setReadOnly(!pendente);
    // Leaves before the farm list and the query are touched, so with the integration off no
    // request is read.
    if (!liga) {
        d_.tabMonitoramento->setTabVisible(false);
        return;
    }
    listaPropriedades(kChaveSolicitacoes, true, true);
    d_.tabMonitoramento->setTabVisible(true);
    abreSolicitacoes();
}

// True means the order may go on. A number is demanded only if both the integration and the
// obligation parameter are "1", and a number made of blanks counts as missing. The record comes
// from the caller and need not be the form's MainTable.
bool MonitoramentoOrdem::ValidaNumeroMonitoramento(TQuery* registro) {
    if (!integracao() || parametro("OBRIGAT_NUMERO_MONITORAMENTO") != QLatin1String("1")) return true;
    if (!registro->FieldByName("NUMERO_MONITORAMENTO_TAC")->AsString().trimmed().isEmpty()) return true;
    MessageDlg(u8("Atenção! É necessário informar o campo \"Nº. Monitoramento TAC\" "), mtWarning, mbOK);
    return false;
}

// The captions follow the selected request: without a monitoring number the button offers to
// request, with one to consult. A row changes only the button of its own farm, or both when the
// farms are the same; with no row the captions stay as they are.
void MonitoramentoOrdem::AtualizaBotoesMonitoramento() {
    TQuery* q = Q_OrdemCompraMonitoramento;
    if (!q->Active() || q->IsEmpty()) return;
    const QString texto = q->FieldByName("ID_MONITORAMENTO")->IsNull() ? u8("Solicitar Monitoramento")
                                                                       : u8("Consultar Monitoramento");
    if (q->FieldByName("PROPRIEDADE_PRINCIPAL")->AsInteger() == 1) btnIntegracaoNicePlanet->setText(texto);
    if (q->FieldByName("PROPRIEDADE_RECEBIMENTO")->AsInteger() == 1) btnSolicitacaoReceb->setText(texto);
}

// Fetches the farm's CAR number, without which no request is sent. If it is blank the user is told
// and Abort() leaves by exception, so callers use the result without testing it.
QString MonitoramentoOrdem::car(const QVariant& propriedade) const {
    const QString c =
        BuscaCampo("KARVO_PEC.PROPRIEDADE_RURAL", "NUMERO_CAR", "ID_PROPRIEDADE_RURAL", {}, propriedade).toString();
    if (c.trimmed().isEmpty()) {
        MessageDlg(u8("É Necessário informar o número do car, verifique o cadastro da propriedade rural!"), mtWarning,
                   mbOK);
        Abort();
    }
    return c;
}

// Updates an existing request row, so a new request has to be inserted first. It opens no
// transaction itself; the callers wrap it in emTransacao.
void MonitoramentoOrdem::grava(const QVariant& chave, const TMonitoramento& m, bool completo) {
    hostdb::Params p{{"CHAVE", chave},
                     {"OC", d_.MainTable->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()},
                     {"SIT", numero(m.status_solicitacao)},
                     {"DSIT", texto(m.status_solicitacao_descricao)},
                     {"SOL", texto(m.idSolicitacao)},
                     {"MSG", texto(m.smessage)}};
    // NVL ties a request without an order to the current one and leaves other ties alone: seen
    // from order 70, a row with null becomes 70 and a row with 50 stays 50.
    QString sql = QStringLiteral(
        "UPDATE KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO SET SITUACAO_SOLICITACAO = :SIT, DESCRICAO_SOLICITACAO = :DSIT, "
        "ID_SOLICITACAO = :SOL, MENSAGEM = :MSG, ID_ORDEM_COMPRA_GADO = NVL(ID_ORDEM_COMPRA_GADO, :OC)");
    // Without completo the columns below are left out of the UPDATE and keep what they hold.
    // Columns and parameters are appended in the same branch, so each new placeholder needs its
    // entry in the list.
    if (completo) {
        sql += QStringLiteral(
            ", DATA_CONCLUSAO = :CONC, ID_MONITORAMENTO = :MON, SITUACAO_MONITORAMENTO = :SMON, "
            "DESCRICAO_MONITORAMENTO = :DMON, BIOMA = :BIOMA, LATITUDE = :LAT, LONGITUDE = :LON, "
            "LATITUDE_DECIMAL = :LATD, LONGITUDE_DECIMAL = :LOND, COORDENADAS_ALTERADAS = :COORD, PARECER = :PAR, "
            "TIPO_MONITORAMENTO = :TIPO, DATA_MONITORAMENTO = :DMONIT, ANOTACOES = :ANOT, STATUS = :STATUS, "
            "ID_SMBA = :SMBA, COMERCIALIZACAO = :COM, DATA_CADASTRO_PARTIDA = :DPART, "
            "USUARIO_ALTERACAO_PERTIDA = :UPART, BLOCKCHAINHASH = :HASH, ANALISE_CARTOGRAFICA_COMPL = :ACC, "
            "ANALISE_CARTOGRAFICA_PARECER = :ACP, LINK_PDF_RESULTADO = :PDF");
        p.insert(p.end(), {{"CONC", data(m.data_conclusao)},
                           {"MON", numero(m.monitoramento)},
                           {"SMON", numero(m.status_monitoramento)},
                           {"DMON", texto(m.status_monitoramento_descricao)},
                           {"BIOMA", texto(m.bioma)},
                           {"LAT", texto(m.latitude)},
                           {"LON", texto(m.longitude)},
                           {"LATD", numero(m.latitudeDecimal)},
                           {"LOND", numero(m.longitudeDecimal)},
                           {"COORD", texto(m.coordenadas_alteradas)},
                           {"PAR", texto(m.parecer)},
                           {"TIPO", texto(m.tipo_monitoramento)},
                           {"DMONIT", data(m.data_monitoramento)},
                           {"ANOT", texto(m.anotacoes)},
                           {"STATUS", texto(m.status)},
                           {"SMBA", texto(m.id_smba)},
                           {"COM", texto(m.nao_teve_comercializacao)},
                           {"DPART", data(m.data_cadastro_partida)},
                           {"UPART", texto(m.user_alteracao_partida)},
                           {"HASH", texto(m.blockChainHash)},
                           {"ACC", texto(m.analise_cartografica_complemento)},
                           {"ACP", texto(m.analise_cartografica_parecer)},
                           {"PDF", texto(m.pdf)}});
    }
    d_.MainTable->session().execute(sql + QStringLiteral(" WHERE ID_ORDEM_COMPRA_MONITORAMENTO = :CHAVE"), p);
}

// Follows up a pending request of the clicked button's farm, or else opens the dialog and makes a
// new one. The insert button goes straight to the new request.
void MonitoramentoOrdem::btnIntegracaoNicePlanetClick(QObject* Sender) {
    TQuery* m = d_.MainTable;
    auto emEdicao = [m] { return m->State() == dsEdit || m->State() == dsInsert; };
    // Edits in progress are saved first, so the farm ids and the priority read below are those
    // stored; the order then returns to edit mode.
    if (emEdicao()) {
        d_.Grava();
        m->Edit();
    }
    listaPropriedades(kChaveSolicitacoes, true, true);
    std::unique_ptr<tNicePlanetAPI> cliente = tNicePlanetAPI::Create(m->session());
    // Reloads the list and captions on each way out from here on, including early returns and
    // Abort(). Its exceptions are swallowed because one escaping a destructor would end the
    // program.
    struct Fim {
        MonitoramentoOrdem* self;
        ~Fim() {
            try {
                self->abreSolicitacoes();
                self->AtualizaBotoesMonitoramento();
            } catch (...) {
            }
        }
    } fim{this};
    abreSolicitacoes();
    const bool nova = Sender == bNovaSolicitacao;
    const bool receb = Sender == btnSolicitacaoReceb;
    // The insert button offers both farms, the receiving button only the receiving farm, and the
    // header button only the order's farm.
    listaPropriedades(kChavePropriedades, nova || !receb, nova || receb);
    const QString unidade = parametro("NICEPLANET_CODIGO_UNIDADE");
    // Ids pass through an integer because a double would be written with six significant digits:
    // 1234567 would become "1.23457e+06".
    const QString ordem = QString::number(qlonglong(num(m->FieldByName("ID_ORDEM_COMPRA_GADO")->Value())));
    const QString prioridade = QString::number(qlonglong(num(m->FieldByName("PRIORIDADE_SOLICITACAO")->Value())));
    TQuery* q = Q_OrdemCompraMonitoramento;
    // A request still open is followed up for the button's farm.
    if (!nova && !q->IsEmpty() && q->FieldByName("SITUACAO_SOLICITACAO")->AsInteger() <= 1) {
        const QVariant fazenda = m->FieldByName(receb ? "ID_PROPRIEDADE_RURAL_RECEB" : "ID_PROPRIEDADE_RURAL")->Value();
        // Locate also moves the cursor, so the request fields read below belong to this farm. If
        // the farm has no request in the list, control falls through to the new request.
        if (q->Locate("ID_PROPRIEDADE_RURAL", num(fazenda))) {
            const QString numeroCar = car(fazenda);
            const TMonitoramento r = cliente->obterMonitoramento(
                numeroCar, unidade, ordem, q->FieldByName("ID_SOLICITACAO")->AsString(), true, prioridade, " ", "0");
            // An answer without a request id changes nothing in the database.
            if (r.idSolicitacao.isEmpty()) return;
            // Status "2" marks an answered request; only then are the conclusion columns written
            // and the order given its number.
            const bool respondida = r.status_solicitacao == QLatin1String("2");
            // The service has already replied by now, so no transaction started here waits on the
            // network. The request row and the order are stored together or not at all.
            emTransacao(m->Database(), [&] {
                grava(q->FieldByName("ID_ORDEM_COMPRA_MONITORAMENTO")->Value(), r, respondida);
                if (respondida) {
                    // A field can be set only in edit mode. Grava() saves the order, and the
                    // Edit() after it lets the user carry on editing.
                    if (!emEdicao()) m->Edit();
                    m->FieldByName("NUMERO_MONITORAMENTO_TAC")->setValue(texto(r.monitoramento));
                    d_.Grava();
                    m->Edit();
                }
            });
            return;
        }
    }
    // A new request.
    F_Prioridade->rdgPrioridade->setItemIndex(int(num(m->FieldByName("PRIORIDADE_SOLICITACAO")->Value())) == 1 ? 1 : 0);
    F_Prioridade->ShowModal();
    // Ends the click before the order has been changed or the service called.
    if (!F_Prioridade->vConfirmaSolicitacao) Abort();
    if (!emEdicao()) m->Edit();
    // The chosen priority stays as a pending edit of the order; this branch does not save it, even
    // when it goes on to store the request.
    m->FieldByName("PRIORIDADE_SOLICITACAO")->setValue(F_Prioridade->rdgPrioridade->ItemIndex());
    const QString observacao = F_Prioridade->edtObservacao->Text();
    // The farm is the one selected in the dialog, not the one implied by the button.
    const QVariant fazenda = F_Prioridade->Q_Propriedade->FieldByName("ID_PROPRIEDADE_RURAL")->Value();
    const QString numeroCar = car(fazenda);
    // One request without a monitoring number blocks another for the same farm, whichever order it
    // was made from, since the count does not filter by order.
    if (m->session()
            .scalar("SELECT COUNT(*) FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_PROPRIEDADE_RURAL = :P "
                    "AND ID_MONITORAMENTO IS NULL",
                    {{"P", fazenda}})
            .toInt() > 0) {
        MessageDlg(u8("Operação não permitida! Já existe uma Solicitação Pendente"), mtWarning, mbOK);
        return;
    }
    // The empty request id and the farm's id in the last argument set this call apart from a
    // follow-up, which passes the known request id and "0".
    const TMonitoramento r = cliente->obterMonitoramento(
        numeroCar, unidade, ordem, QString(), true, QString::number(F_Prioridade->rdgPrioridade->ItemIndex()),
        observacao.isEmpty() ? QStringLiteral(" ") : observacao, QString::number(qlonglong(num(fazenda))));
    // Without a status and a real request id there would be nothing to follow up later, so no row
    // is created.
    if (r.status_solicitacao.isEmpty() || r.idSolicitacao.isEmpty() || r.idSolicitacao == QLatin1String("0")) return;
    hostdb::Session& s = m->session();
    // The key is drawn beforehand because both the INSERT and the UPDATE in grava need it.
    const QVariant chave = ProximaSequencia("KARVO_PEC.SQ_ORDEM_COMPRA_MONITORAMENTO");
    // The INSERT writes only who asked, when, and for which farm and order; grava fills in the
    // answer. One transaction keeps a row without its answer from remaining if the second step
    // fails.
    emTransacao(m->Database(), [&] {
        s.execute(
            "INSERT INTO KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO (ID_ORDEM_COMPRA_MONITORAMENTO, ID_ORDEM_COMPRA_GADO, "
            "ID_PROPRIEDADE_RURAL, USUARIO_SOLICITACAO, DATA_SOLICITACAO) VALUES (:CHAVE, :OC, :P, :U, SYSDATE)",
            {{"CHAVE", chave},
             {"OC", m->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()},
             {"P", fazenda},
             {"U", UsuarioAtual()}});
        grava(chave, r, true);
    });
}

// Asks again about the request selected in the grid, without the dialog and without creating a
// row.
void MonitoramentoOrdem::btnAtualizaSolicitacaoClick(QObject*) {
    TQuery* m = d_.MainTable;
    TQuery* q = Q_OrdemCompraMonitoramento;
    std::unique_ptr<tNicePlanetAPI> cliente = tNicePlanetAPI::Create(m->session());
    const QVariant atual = q->Active() && !q->IsEmpty() ? q->FieldByName("ID_ORDEM_COMPRA_MONITORAMENTO")->Value()
                                                        : QVariant();
    // Holds the selected key by value, as reopening the list loses the position; after the reload
    // it returns to the same request. It runs on early returns and exceptions too.
    struct Fim {
        MonitoramentoOrdem* self;
        QVariant atual;
        ~Fim() {
            try {
                self->abreSolicitacoes();
                self->AtualizaBotoesMonitoramento();
                if (!atual.isNull()) self->Q_OrdemCompraMonitoramento->Locate("ID_ORDEM_COMPRA_MONITORAMENTO", atual);
            } catch (...) {
            }
        }
    } fim{this, atual};
    // A row without a service id has nothing to ask about; the list is still reloaded on the way
    // out.
    if (atual.isNull() || q->FieldByName("ID_SOLICITACAO")->AsString().isEmpty()) return;
    const QString solicitacao = q->FieldByName("ID_SOLICITACAO")->AsString();
    const bool principal = q->FieldByName("PROPRIEDADE_PRINCIPAL")->AsInteger() == 1;
    const TMonitoramento r = cliente->obterMonitoramento(
        m->FieldByName("NUMERO_CAR")->AsString(), parametro("NICEPLANET_CODIGO_UNIDADE"),
        QString::number(qlonglong(num(m->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()))), solicitacao, true,
        QString::number(qlonglong(num(m->FieldByName("PRIORIDADE_SOLICITACAO")->Value()))), " ", "0");
    emTransacao(m->Database(), [&] {
        // Before status "2" only the request's status, id and message are refreshed, and the
        // conclusion columns keep their values.
        if (!r.idSolicitacao.isEmpty()) grava(atual, r, r.status_solicitacao == QLatin1String("2"));
        // The number is read back from the table after the update, in the same transaction, so one
        // stored earlier is found even if this answer brought none.
        const QVariant numero = m->session().scalar(
            "SELECT MAX(ID_MONITORAMENTO) FROM KARVO_PEC.ORDEM_COMPRA_MONITORAMENTO WHERE ID_ORDEM_COMPRA_GADO = :OC "
            "AND ID_SOLICITACAO = :SOL",
            {{"OC", m->FieldByName("ID_ORDEM_COMPRA_GADO")->Value()}, {"SOL", solicitacao}});
        // With no number yet, the order is neither changed nor saved.
        if (!numero.isNull()) {
            if (m->State() != dsEdit && m->State() != dsInsert) m->Edit();
            // The selected row's farm decides which field of the order gets the number; when both
            // farms are the same, the principal field takes it. It is written as an integer, so no
            // exponent or decimals appear.
            m->FieldByName(principal ? "NUMERO_MONITORAMENTO_TAC" : "NUMERO_MONIT_TAC_RECEB")
                ->setValue(QString::number(qlonglong(numero.toDouble())));
            d_.Grava();
            m->Edit();
        }
    });
}

}  // namespace purchase
