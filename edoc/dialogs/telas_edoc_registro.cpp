/*
 * Registers each e-document dialog under its class name, with a text naming the sample data it
 * opens on and a function that opens it. An opener builds the form, gives it the data it needs,
 * often read from "Data_Base", and runs it modally. The form is freed when the opener's scope
 * ends, also on an exception. Where a dialog cannot work without a sample row, the opener throws
 * before creating the form.
 */
#include "edoc/dialogs/telas_edoc_registro.h"

#include "edoc/dialogs/cep.h"
#include "edoc/dialogs/impressao_comprovantes.h"
#include "edoc/dialogs/observacao.h"
#include "edoc/nfse/dialogs/seta_chave_nfse.h"
#include "edoc/dialogs/valida_numero_nota.h"
#include "edoc/dialogs/console_nulo.h"
#include "edoc/dialogs/contingencia_epec.h"
#include "edoc/cte/dialogs/inutilizacao_cte.h"
#include "edoc/dialogs/sefaz.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/screens.h>

#include <memory>
#include <stdexcept>

namespace edoc {
namespace {

// The deleter calls the form's Free() instead of deleting it directly, and it also runs when the
// modal call throws.
template <class F>
using FormaLiberada = std::unique_ptr<F, void (*)(F*)>;

template <class F>
FormaLiberada<F> cria(QWidget* app) {
    return FormaLiberada<F>(TForm::Create<F>(app), [](F* p) { p->Free(); });
}

hostdb::Session& sessao() { return *TDatabase::FindDatabase("Data_Base")->Handle(); }

// The console as the observation editor sees it: its selection is one note.
class ConsoleUmaNota : public ConsoleEdocNulo {
public:
    // The note id is bound once here; selecionarNFe only reruns the statement.
    explicit ConsoleUmaNota(const QVariant& idNota) : selecao_(nullptr) {
        selecao_.setDatabaseName("Data_Base");
        selecao_.SQL().Add("SELECT ID_NOTA_FISCAL FROM KARVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID");
        selecao_.ParamByName("ID")->setValue(idNota);
    }
    TQuery* selecionarNFe() override {
        // Closing first makes each call run the query again and return it on its first row. The
        // query remains a member of this console, so the receiver must not free it, and the
        // pointer is good only as long as the console.
        selecao_.Close();
        selecao_.Open();
        return &selecao_;
    }

private:
    TQuery selecao_;
};

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_eDoc_Impressao_Comprovantes", {}, [](QWidget* app) {
                            cria<TF_eDoc_Impressao_Comprovantes>(app)->ShowModal();
                        }});
    ui::registerScreen({"TF_eDocObservacao", "the first outgoing NF-e being typed", [](QWidget* app) {
                            TQuery texto(nullptr);
                            texto.setDatabaseName("Data_Base");
                            // The text is aliased to OBSERVACOES, whatever the column is called in
                            // the table. The rows are ordered by id and the cursor is never moved
                            // here, so the form opens on the lowest note in 'D', the same
                            // situation that is passed to the form below.
                            texto.SQL().Add("SELECT NS.ID_NOTA_FISCAL, NS.OBSERVACOES_CORPO OBSERVACOES"
                                            "  FROM KARVO_MAT.NOTA_SAIDA NS, KARVO_NFE.NOTA_FISCAL NF"
                                            " WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL AND NF.SITUACAO = 'D'"
                                            " ORDER BY NS.ID_NOTA_FISCAL");
                            // Posted edits stay in the dataset's cache instead of going straight
                            // to the table.
                            texto.setCachedUpdates(true);
                            texto.Open();
                            // Must come before the note id is read below, since an empty result
                            // has no current row to take it from.
                            if (texto.IsEmpty()) throw std::runtime_error("the database has no outgoing NF-e in 'D'");
                            TDataSource ds(nullptr);
                            ds.setDataSet(&texto);
                            ConsoleUmaNota console(texto.FieldByName("ID_NOTA_FISCAL")->Value());
                            // Declared after the query, the data source and the console, so it is
                            // destroyed before them. The form holds plain pointers to them and
                            // would otherwise be freed while they dangle.
                            auto f = cria<TF_eDocObservacao>(app);
                            f->prc_set_situacaoDocumento("D");
                            f->prc_set_tipoObservacao("ns");
                            f->prc_set_database(TDatabase::FindDatabase("Data_Base"));
                            f->prc_set_dsObservacoes(&ds);
                            f->prc_set_telaEdoc(&console);
                            f->ShowModal();
                        }});
    ui::registerScreen({"TF_Inutilizacao_CTe", {}, [](QWidget* app) { cria<TF_Inutilizacao_CTe>(app)->ShowModal(); }});
    ui::registerScreen({"TF_eDocContingenciaEPEC", "the document-manager console, when one is open", [](QWidget* app) {
                            auto f = cria<TF_eDocContingenciaEPEC>(app);
                            F_eDocContingenciaEPEC = f.get();
                            f->ShowModal();
                        }});
    ui::registerScreen({"TF_eDocValidaNumeroNota", "the number of the company's first NF-e", [](QWidget* app) {
                            auto f = cria<TF_eDocValidaNumeroNota>(app);
                            f->v_numero_nota =
                                sessao()
                                    .scalar("SELECT MIN(NUMERO_DOCUMENTO) FROM KARVO_NFE.NOTA_FISCAL"
                                            " WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA")
                                    .toDouble();
                            f->ShowModal();
                        }});
    ui::registerScreen({"TF_eDocSetaChaveNFSe", "the first rejected RPS", [](QWidget* app) {
                            auto f = cria<TF_eDocSetaChaveNFSe>(app);
                            // With no rejected RPS, MIN yields NULL and the field simply starts
                            // empty.
                            f->edNFSe->setText(
                                sessao()
                                    .scalar("SELECT MIN(nrps) FROM TspdNFSe WHERE situacao = 'REJEITADA'")
                                    .toString());
                            f->ShowModal();
                        }});
    // The address search; OK resolves the chosen code.
    ui::registerScreen({"TF_CEP", {}, [](QWidget* app) {
                            std::unique_ptr<TF_CEP, void (*)(TF_CEP*)> f(TForm::Create<TF_CEP>(app),
                                                                         [](TF_CEP* p) { p->Free(); });
                            f->Pesquisa();
                        }});
    ui::registerScreen({"TF_SEFAZ", "the first legal-person rancher", [](QWidget* app) {
                            auto q = std::make_unique<TQuery>(nullptr);
                            q->setDatabaseName("Data_Base");
                            q->SQL().Add("SELECT E.CPF_CNPJ FROM KARVO_VEN.ENTIDADE E"
                                         " JOIN KARVO_PEC.PECUARISTA P ON P.ID_ENTIDADE = E.ID_ENTIDADE"
                                         " WHERE E.TIPO_ENTIDADE = 'J' ORDER BY E.ID_ENTIDADE");
                            q->Open();
                            if (q->IsEmpty()) throw std::runtime_error("the database has no legal-person rancher");
                            // The leading :: is needed: inside namespace edoc a bare TF_SEFAZ
                            // could name edoc::TF_SEFAZ, the lookup class that the window wraps.
                            std::unique_ptr<::TF_SEFAZ, void (*)(::TF_SEFAZ*)> f(
                                TForm::Create<::TF_SEFAZ>(app), [](::TF_SEFAZ* p) { p->Free(); });
                            const double empresa =
                                TDatabase::FindDatabase("Data_Base")
                                    ->Handle()
                                    ->scalar("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL")
                                    .toDouble();
                            // Shows the window itself, so there is no ShowModal here. The returned
                            // code is dropped, as the screen is opened only to be used by hand.
                            f->ConsultaNovoCNPJ(empresa, q->FieldByName("CPF_CNPJ")->AsString());
                        }});
}

}  // namespace edoc
