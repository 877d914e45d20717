/*
 * Runs the service-note tab: abrirLista fills the grid for a selection key, the tick methods edit
 * SEL in the dataset's cache, and selecionarNFSe copies the ticked ids into key 1, from which
 * selecao reads them through the session. So selecionarNFSe has to run before selecao. Beside the
 * tab stand helpers for the consoles: the key dialog, the reset of the status panel and the read
 * of a company's manager parameters. The demo screens at the end fill key 10 and open a console on
 * it.
 */
#include "edoc/consoles/shared/aba_nfse.h"

#include "edoc/manager_client/cliente_manager.h"
#include "edoc/consoles/shared/temporizador.h"
#include "edoc/nfse/dialogs/seta_chave_nfse.h"
#include "edoc/shared/gerenciador_edoc.h"
#include "framework/forms/grid_marcacao.h"
#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>
#include <ui/screens.h>

#include <QVBoxLayout>

namespace edoc {

AbaNFSe::AbaNFSe(QObject* dono, TTabSheet* aba, TQuery* lista) : QObject(dono), TabSheetNFSe(aba), Q_NFSe(lista) {
    setObjectName(QStringLiteral("AbaNFSe"));
    Q_NFSe->setCachedUpdates(true);  // the ticks are never written back
    Q_NFSe->SQL().setText(nfse::sqlNFSe());
    // Captures this object, which therefore has to exist whenever the caller's list is opened.
    Q_NFSe->AfterOpen = [this](TDataSet* d) { Q_NFSeAfterOpen(d); };
    DS_NFSe = new TDataSource(dono);
    DS_NFSe->setObjectName(QStringLiteral("DS_NFSe"));
    DS_NFSe->setDataSet(Q_NFSe);
    cxGridNFSe = new TcxGrid(aba);
    cxGridNFSe->setObjectName(QStringLiteral("cxGridNFSe"));
    cxGridNFSeDBTb = fw::visaoComMarcacao(cxGridNFSe, DS_NFSe, "cxGridNFSeDBTb", nfse::colunasNFSe());
    auto* v = new QVBoxLayout(aba);
    v->addWidget(cxGridNFSe, 1);
}

void AbaNFSe::Q_NFSeAfterOpen(TDataSet* d) {
    if (TField* f = d->FindField(QStringLiteral("VALOR_TOTAL"))) f->setDisplayFormat(QStringLiteral("#,0.00"));
}

bool AbaNFSe::abrirLista(int chave) {
    Q_NFSe->Close();
    // Despite its name the parameter takes the selection key, not the id of a note.
    Q_NFSe->ParamByName(QStringLiteral("id_nota_fiscal"))->setValue(chave);
    Q_NFSe->Open();
    return !Q_NFSe->IsEmpty();
}

// Finds the row by id and leaves the list untouched when the id is gone. Locate moves the cursor,
// which the callers have to allow for.
void AbaNFSe::marca(const QVariant& id, int sel) {
    if (!Q_NFSe->Locate(QStringLiteral("ID_NOTA_FISCAL"), id)) return;
    Q_NFSe->Edit();
    Q_NFSe->FieldByName(QStringLiteral("SEL"))->setValue(sel);
    Q_NFSe->Post();
}

void AbaNFSe::marcarSelecaoNFSe(int sel) {
    if (!Q_NFSe->Active()) return;
    // The ids are gathered first because marca moves the cursor, which would upset a walk over the
    // same dataset.
    std::vector<QVariant> ids;
    for (Q_NFSe->First(); !Q_NFSe->Eof(); Q_NFSe->Next()) ids.push_back(Q_NFSe->FieldByName("ID_NOTA_FISCAL")->Value());
    for (const QVariant& id : ids) marca(id, sel);
}

void AbaNFSe::inverterSelecaoNFSe() {
    if (!Q_NFSe->Active()) return;
    // Each id is kept with the tick it had before the changes, so 1, 0, 1 turns into 0, 1, 0.
    std::vector<std::pair<QVariant, int>> linhas;
    for (Q_NFSe->First(); !Q_NFSe->Eof(); Q_NFSe->Next())
        linhas.emplace_back(Q_NFSe->FieldByName("ID_NOTA_FISCAL")->Value(), Q_NFSe->FieldByName("SEL")->AsInteger());
    for (const auto& [id, sel] : linhas) marca(id, sel == 1 ? 0 : 1);
}

void AbaNFSe::selecionarNFSe() {
    // Emptied even when the list is closed, so an earlier selection cannot be taken for the
    // current one.
    LimpaClausulaIn(1);
    if (!Q_NFSe->Active()) return;
    ui::DataGrid* t = cxGridNFSe->table();
    for (int row = 0; row < t->RowCount(); ++row)
        if (t->RowValue(row, QStringLiteral("SEL")).toString() == u"1")
            InsereClausulaIn(1, t->RowValue(row, QStringLiteral("ID_NOTA_FISCAL")).toDouble());
}

std::vector<nfse::NFSeSelecionada> AbaNFSe::selecao() const { return nfse::lerSelecao(Q_NFSe->session()); }

// The company of the row under the cursor; 0 stands for a closed or empty list.
int AbaNFSe::empresa() const {
    return Q_NFSe->Active() && !Q_NFSe->IsEmpty() ? int(Q_NFSe->FieldByName("CODIGO_EMPRESA")->AsInteger()) : 0;
}

void informarChaveNFSe(QWidget* dono, const QString& numero) {
    auto* f = TForm::Create<TF_eDocSetaChaveNFSe>(dono);
    // Frees the dialog on every way out, including an exception from ShowModal.
    struct Libera {
        TF_eDocSetaChaveNFSe* d;
        ~Libera() { d->Free(); }
    } libera{f};
    f->edNFSe->setText(numero);
    f->ShowModal();
}

void reiniciarPainelStatus(const PainelStatusNFSe& p) {
    // The enabled status button doubles as the flag that a reset is due: the first call disables
    // it, and further calls return here until something enables it again.
    if (!p.status->isEnabled()) return;
    p.status->setEnabled(false);
    if (p.esconderFalha) p.esconderFalha();
    p.ambiente->setText(QString::fromUtf8("Produção"));
    p.modo->setCurrentIndex(0);
    p.modo->setEnabled(false);
    p.motivo->setVisible(false);
    p.sefaz->setText(QStringLiteral("-"));
    p.scan->setText(QStringLiteral("-"));
    p.timer->setEnabled(false);
}

// Borrows only the session of `modelo`. Without a parameter row the result is default-built and
// `cidade` and `cnpj` keep what they held; either pointer may be null.
manager::ParametrosManager parametrosManager(TQuery* modelo, int codigo_empresa, QString* cidade, QString* cnpj) {
    auto q = modelo->session().prepare(QStringLiteral(
        "SELECT P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, P.EDOC_DELIMITADOR,"
        "       KARVO.SO_NUMERO(E.CGC) CNPJ, E.CIDADE"
        "  FROM KARVO_NFE.PARAMETROS P, KARVO_FIS.EMPRESA E"
        " WHERE P.CODIGO_EMPRESA = :codigo_empresa AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA"));
    q->bind(QStringLiteral("codigo_empresa"), codigo_empresa);
    q->execute();
    manager::ParametrosManager p;
    if (!q->next()) return p;
    // Database nulls become an invalid QVariant. The indexes follow the SELECT order, so a column
    // added in the middle shifts the fields as well as the CNPJ at 6 and the city at 7.
    auto v = [&](int i) { return data::isNullValue(q->value(i)) ? QVariant() : q->value(i); };
    p = {v(0), v(1), v(2), v(3), v(4), v(5), v(6)};
    if (cnpj) *cnpj = q->value(6).toString();
    if (cidade) *cidade = q->value(7).toString();
    return p;
}

}  // namespace edoc

namespace edoc {

namespace {

// The company's service notes into selection key 10, as the manual-invoice list hands them over.
void abrirNFSeDemo(int empresa) {
    hostdb::Session* s = TDatabase::FindDatabase(QStringLiteral("Data_Base"))->Handle();
    // Emptied first, so notes of a company opened earlier do not stay in the key.
    LimpaClausulaIn(10);
    auto ids = s->prepare(QStringLiteral("SELECT ID_NOTA_FISCAL FROM KARVO_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = :e "
                                         "AND ESPECIE = 'NFS' ORDER BY 1"));
    ids->bind(QStringLiteral("e"), empresa);
    ids->execute();
    while (ids->next()) InsereClausulaIn(10, ids->value(0).toDouble());
    // The statement is released before the console opens on the same database.
    ids.reset();
    // A null console from the factory opens nothing.
    if (std::unique_ptr<IImplementsEdoc> console = obterGerenciadorEdoc(empresa)) console->gerenciarNFSe(10);
}

}  // namespace

// The lambdas run when a screen is opened, not at registration. Both take the same path and differ
// in the company, by which the factory picks the console.
void registraTelasNFSe() {
    ui::registerScreen({"TF_eDoc_Nativo_NFSe",
                        QStringLiteral("the component console's NFS-e tab on company 1's service notes"),
                        [](QWidget*) { abrirNFSeDemo(1); }, "TF_eDoc_Nativo"});
    ui::registerScreen({"TF_eDoc_NFSe",
                        QStringLiteral("the manager console's NFS-e tab on the service notes of the Quarvel branch 1960"),
                        [](QWidget*) { abrirNFSeDemo(1960); }, "TF_eDoc"});
}

}  // namespace edoc
