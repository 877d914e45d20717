// The manager console in the console factory (MENSAGEIRO 'M') and in karvo-screen.
#include "edoc/manager/console/edoc.h"

#include "framework/routines/clausula_in.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <stdexcept>

namespace {

// Frees the console when the caller releases the interface.
class ConsoleLiberada : public IImplementsEdoc {
public:
    // Takes ownership of `f`, which must not be null or freed elsewhere while this object lives:
    // every call below goes straight to it without a check.
    explicit ConsoleLiberada(TF_eDoc* f) : f_(f) {}
    ~ConsoleLiberada() override {
        // The global is cleared only while it still names this form. If a second console was
        // created meanwhile, F_eDoc points to that one, and releasing the first must leave it
        // there. The test comes before Free so that F_eDoc does not keep naming a freed form.
        if (F_eDoc == f_) F_eDoc = nullptr;
        f_->Free();
    }
    void parametroControleDataFaturamento(int a, const QString& b, int c) override {
        f_->parametroControleDataFaturamento(a, b, c);
    }
    void gerenciarRomaneio() override { f_->gerenciarRomaneio(); }
    void gerenciarCTe() override { f_->gerenciarCTe(); }
    void gerenciarMDFe() override { f_->gerenciarMDFe(); }
    void gerenciarViagem() override { f_->gerenciarViagem(); }
    void gerenciarNFSe(int id) override { f_->gerenciarNFSe(id); }
    void gerenciarOrdemCompra(int id) override { f_->gerenciarOrdemCompra(id); }
    TNFe gerenciarNFe(int id) override { return f_->gerenciarNFe(id); }
    void fncSetIdentificador(const QString& p) override { f_->fncSetIdentificador(p); }
    void fncSetEmitenteCTe(double p) override { f_->fncSetEmitenteCTe(p); }
    TQuery* selecionarNFe() override { return f_->selecionarNFe(); }
    TQuery* selecionarCTe() override { return f_->selecionarCTe(); }

private:
    TF_eDoc* f_;
};

// Ignores its argument: the company comes from the database session, not from the caller. F_eDoc
// names the newest console, and the returned object is the one that frees the form.
std::unique_ptr<IImplementsEdoc> criaConsole(const QVariant&) {
    auto* f = TForm::Create<TF_eDoc>(nullptr);
    F_eDoc = f;
    return std::make_unique<ConsoleLiberada>(f);
}

// One value from the database, or an exception that carries the query's text. MIN and MAX over no
// rows still give one row holding NULL, so a company without documents ends in the throw instead
// of a console opened on id 0.
QVariant primeiro(const QString& sql) {
    const QVariant v = TDatabase::FindDatabase("Data_Base")->Handle()->scalar(sql);
    if (v.isNull()) throw std::runtime_error(("the database has no " + sql).toStdString());
    return v;
}

QVariant empresaAtual() { return primeiro("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL"); }

}  // namespace

namespace edoc {

// Hands over only the function: no form is created until the creator is called.
void registraCriadorConsoleManager() { defineCriadorConsoleManager(criaConsole); }

// Registers the creator too, so a program that calls this needs no separate call. The screens
// below call criaConsole directly and do not go through the registered creator.
void registraTelasConsoleManager() {
    registraCriadorConsoleManager();
    ui::registerScreen({"TF_eDoc", "the current company's first purchase order with electronic documents", [](QWidget*) {
                            // Looked up before the console exists, so when nothing is found the
                            // throw leaves no form behind.
                            const QVariant ordem = primeiro(
                                "SELECT MIN(A.ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ACERTO A, KARVO_NFE.NOTA_FISCAL N "
                                "WHERE A.CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA AND A.ENCERRADO = 1 "
                                "AND N.SEQUENCIAL_NOTA = A.SEQUENCIAL_NOTA_ENTRADA");
                            // criaConsole drops the value, so empresaAtual serves here only to
                            // throw when the session has no company. `c` frees the form when the
                            // lambda ends, right after the gerenciar call returns.
                            std::unique_ptr<IImplementsEdoc> c = criaConsole(empresaAtual());
                            c->gerenciarOrdemCompra(ordem.toInt());
                        }});
    ui::registerScreen({"TF_eDoc.NFe", "the current company's newest own electronic document", [](QWidget*) {
                            // NVL counts an empty EMITENTE as 0; "newest" means the highest id,
                            // not the latest date.
                            const QVariant nota = primeiro(
                                "SELECT MAX(ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL "
                                "WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA AND NVL(EMITENTE, 0) = 0");
                            std::unique_ptr<IImplementsEdoc> c = criaConsole(empresaAtual());
                            c->gerenciarNFe(nota.toInt());
                        }});
    ui::registerScreen({"TF_eDoc.Romaneio", "the current company's newest shipment", [](QWidget*) {
                            const QVariant romaneio = primeiro(
                                "SELECT MAX(SEQUENCIAL_ROMANEIO) FROM KARVO_VEN.ROMANEIO "
                                "WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA");
                            LimpaClausulaIn(14);
                            // gerenciarRomaneio takes no id, so the shipment is passed through
                            // clause list 14, which has to be filled before that call.
                            InsereClausulaIn(14, romaneio);
                            std::unique_ptr<IImplementsEdoc> c = criaConsole(empresaAtual());
                            c->gerenciarRomaneio();
                        }});
    ui::registerScreen({"TF_eDoc.DFe", "the current company's newest imported note, as the entry-note screen opens it",
                        [](QWidget*) {
                            const QVariant nota = primeiro(
                                "SELECT MAX(ID_NOTA_FISCAL) FROM KARVO_MAT.NOTA_ENTRADA "
                                "WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA AND IMPORTADA = 1");
                            std::unique_ptr<IImplementsEdoc> c = criaConsole(empresaAtual());
                            // The identifier has to be on the same console before gerenciarNFe
                            // runs, as that call carries only the note's id.
                            c->fncSetIdentificador("Ex_F_Nota_Entrada_Novo");
                            c->gerenciarNFe(nota.toInt());
                        }});
}

}  // namespace edoc
