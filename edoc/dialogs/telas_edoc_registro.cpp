#include "edoc/dialogs/telas_edoc_registro.h"

#include "edoc/dialogs/cep.h"
#include "edoc/dialogs/impressao_comprovantes.h"
#include "edoc/dialogs/sefaz.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/screens.h>

#include <memory>
#include <stdexcept>

namespace edoc {

void registraTelas() {
    ui::registerScreen({"TF_eDoc_Impressao_Comprovantes", {}, [](QWidget* app) {
                            std::unique_ptr<TF_eDoc_Impressao_Comprovantes, void (*)(TF_eDoc_Impressao_Comprovantes*)> f(
                                TForm::Create<TF_eDoc_Impressao_Comprovantes>(app),
                                [](TF_eDoc_Impressao_Comprovantes* p) { p->Free(); });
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
                            std::unique_ptr<::TF_SEFAZ, void (*)(::TF_SEFAZ*)> f(
                                TForm::Create<::TF_SEFAZ>(app), [](::TF_SEFAZ* p) { p->Free(); });
                            const double empresa =
                                TDatabase::FindDatabase("Data_Base")
                                    ->Handle()
                                    ->scalar("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL")
                                    .toDouble();
                            f->ConsultaNovoCNPJ(empresa, q->FieldByName("CPF_CNPJ")->AsString());
                        }});
}

}  // namespace edoc
