// The manager console in the console factory (MENSAGEIRO 'M') and in karvo-screen.
#include "edoc/consoles/manager/edoc.h"

#include "edoc/consoles/manager/cancelamento_dialogo.h"
#include "edoc/consoles/manager/consultas_edoc.h"

#include "edoc/consoles/shared/painel_console.h"

#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <stdexcept>

namespace {

std::unique_ptr<IImplementsEdoc> criaConsole(const QVariant&) {
    auto* f = TForm::Create<TF_eDoc>(nullptr);
    F_eDoc = f;
    return std::make_unique<edoc::ConsoleLiberada<TF_eDoc>>(f, &F_eDoc);
}

// The manager company's closed CT-e (or its trips) into the caller's selection key, then the console on them.
void abreCTeDemo(bool viagem) {
    hostdb::Session* s = TDatabase::FindDatabase("Data_Base")->Handle();
    const QVariant empresa = s->scalar(
        "SELECT MIN(CODIGO_EMPRESA) FROM KARVO_FIS.CTE WHERE CODIGO_EMPRESA IN "
        "(SELECT CODIGO_EMPRESA FROM KARVO_NFE.PARAMETROS WHERE MENSAGEIRO = 'M')");
    const int chave = viagem ? 14 : 15;
    LimpaClausulaIn(chave);
    auto ids = s->prepare(viagem ? "SELECT ID_CTE_VIAGEM FROM KARVO_FIS.CTE_VIAGEM WHERE CODIGO_EMPRESA = :e ORDER BY 1"
                                 : "SELECT ID_CTE FROM KARVO_FIS.CTE WHERE CODIGO_EMPRESA = :e ORDER BY 1");
    ids->bind("e", empresa);
    ids->execute();
    while (ids->next()) InsereClausulaIn(chave, ids->value(0).toDouble());
    std::unique_ptr<IImplementsEdoc> c = criaConsole({});
    if (viagem)
        c->gerenciarViagem();
    else
        c->gerenciarCTe();
}

// The closed MDF-e of the manager company into selection key 16, then the console's MDF-e tab.
void abreMDFeDemo() {
    hostdb::Session* s = TDatabase::FindDatabase("Data_Base")->Handle();
    const QVariant empresa = s->scalar(
        "SELECT MIN(CODIGO_EMPRESA) FROM KARVO_FIS.MDFE WHERE CODIGO_EMPRESA IN "
        "(SELECT CODIGO_EMPRESA FROM KARVO_NFE.PARAMETROS WHERE MENSAGEIRO = 'M')");
    LimpaClausulaIn(16);
    auto ids = s->prepare("SELECT ID_MDFE FROM KARVO_FIS.MDFE WHERE CODIGO_EMPRESA = :e ORDER BY 1");
    ids->bind("e", empresa);
    ids->execute();
    while (ids->next()) InsereClausulaIn(16, ids->value(0).toDouble());
    criaConsole({})->gerenciarMDFe();
}

QVariant primeiro(const QString& sql) {
    const QVariant v = TDatabase::FindDatabase("Data_Base")->Handle()->scalar(sql);
    if (v.isNull()) throw std::runtime_error(("the database has no row for " + sql).toStdString());
    return v;
}

}  // namespace

namespace edoc {

void registraCriadorConsoleManager() { defineCriadorConsoleManager(criaConsole); }

void registraTelasConsoleManager() {
    registraCriadorConsoleManager();
    ui::registerScreen(
        {"TF_eDoc",
         "a company on the document manager (the current one when it is), opened as KARVO_EDOC_MODO says: "
         "OrdemCompra (default) its first purchase order with electronic documents, NFe its newest own document, "
         "Romaneio its newest shipment (or the one KARVO_ROMANEIO names), DFe its newest imported note",
         [](QWidget*) {
             const QString modo = qEnvironmentVariable("KARVO_EDOC_MODO", "OrdemCompra");
             const QString empresas = "(SELECT CODIGO_EMPRESA FROM KARVO_NFE.PARAMETROS WHERE MENSAGEIRO = 'M')";
             const QString preferida = "DECODE(%1, KARVO.PKG_KARVO.GET_EMPRESA, 0, 1), %2";
             if (modo == u"NFe") {
                 const QVariant nota = primeiro(
                     "SELECT ID_NOTA_FISCAL FROM (SELECT ID_NOTA_FISCAL FROM KARVO_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA IN " +
                     empresas + " AND NVL(EMITENTE, 0) = 0 ORDER BY " +
                     preferida.arg("CODIGO_EMPRESA", "ID_NOTA_FISCAL DESC") + ") WHERE ROWNUM = 1");
                 criaConsole({})->gerenciarNFe(nota.toInt());
             } else if (modo == u"Romaneio") {
                 const QVariant romaneio = qEnvironmentVariableIsSet("KARVO_ROMANEIO")
                                               ? QVariant(qEnvironmentVariableIntValue("KARVO_ROMANEIO"))
                                               : primeiro(
                     "SELECT SEQUENCIAL_ROMANEIO FROM (SELECT SEQUENCIAL_ROMANEIO FROM KARVO_VEN.ROMANEIO "
                     "WHERE CODIGO_EMPRESA IN " +
                     empresas + " ORDER BY " + preferida.arg("CODIGO_EMPRESA", "SEQUENCIAL_ROMANEIO DESC") +
                     ") WHERE ROWNUM = 1");
                 LimpaClausulaIn(14);
                 InsereClausulaIn(14, romaneio.toInt());
                 criaConsole({})->gerenciarRomaneio();
             } else if (modo == u"DFe") {
                 const QVariant nota = primeiro(
                     "SELECT ID_NOTA_FISCAL FROM (SELECT ID_NOTA_FISCAL FROM KARVO_MAT.NOTA_ENTRADA "
                     "WHERE IMPORTADA = 1 AND CODIGO_EMPRESA IN " +
                     empresas + " ORDER BY " + preferida.arg("CODIGO_EMPRESA", "ID_NOTA_FISCAL DESC") +
                     ") WHERE ROWNUM = 1");
                 std::unique_ptr<IImplementsEdoc> c = criaConsole({});
                 c->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
                 c->gerenciarNFe(nota.toInt());
             } else {
                 const QVariant ordem = primeiro(
                     "SELECT ID_ORDEM_COMPRA_GADO FROM (SELECT A.ID_ORDEM_COMPRA_GADO FROM KARVO_PEC.ACERTO A, "
                     "KARVO_NFE.NOTA_FISCAL N WHERE A.CODIGO_EMPRESA IN " +
                     empresas + " AND A.ENCERRADO = 1 AND N.SEQUENCIAL_NOTA = A.SEQUENCIAL_NOTA_ENTRADA ORDER BY " +
                     preferida.arg("A.CODIGO_EMPRESA", "A.ID_ORDEM_COMPRA_GADO") + ") WHERE ROWNUM = 1");
                 criaConsole({})->gerenciarOrdemCompra(ordem.toInt());
             }
         }});
    ui::registerScreen(
        {"TF_eDocCancelamento",
         "an authorised document of a company on the document manager, as the console's selection",
         [](QWidget* aplicacao) {
             const QVariant nota = primeiro(
                 "SELECT MAX(ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND CODIGO_EMPRESA IN "
                 "(SELECT CODIGO_EMPRESA FROM KARVO_NFE.PARAMETROS WHERE MENSAGEIRO = 'M')");
             LimpaClausulaIn(1);
             InsereClausulaIn(1, nota.toInt());
             auto* d = TForm::Create<TF_eDocCancelamento>(aplicacao);
             struct Libera {
                 TF_eDocCancelamento* d;
                 ~Libera() { d->Free(); }
             } libera{d};
             auto* selecao = new TQuery(d);
             selecao->setDatabaseName("Data_Base");
             selecao->setCachedUpdates(true);  // as the console's own selection
             QStringList sql;
             for (const char* const* l = edoc::manager::sql::kNFeSelecionada; *l; ++l) sql << QString::fromUtf8(*l);
             selecao->SQL().setText(sql.join(u'\n'));
             selecao->Open();
             d->console.selecao = selecao;
             d->ShowModal();
         }});
    ui::registerScreen({"TF_eDoc_CTe", "the manager console's CT-e tab on the CT-e of a company on the document manager",
                        [](QWidget*) { abreCTeDemo(false); }, "TF_eDoc"});
    ui::registerScreen({"TF_eDoc_MDFe", "the manager console's MDF-e tab on the MDF-e of a company on the document manager",
                        [](QWidget*) { abreMDFeDemo(); }, "TF_eDoc"});
    ui::registerScreen({"TF_eDoc_Viagem", "the manager console's trip tab on the trips of a company on the document manager",
                        [](QWidget*) { abreCTeDemo(true); }, "TF_eDoc"});
}

}  // namespace edoc
