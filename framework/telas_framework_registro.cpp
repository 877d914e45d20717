/*
 * Registers one opener per form with ui::registerScreen: a class name, a short description and a
 * callback that prepares the form's data and opens it. The callbacks fall into three groups: the
 * error form, the notification form, and the look-ups and filter over the entities. Their data
 * comes from queries run inside the callback, so a database session has to be open by then. The
 * forms reached through F_ pointers are global and must exist before their callback runs, whereas
 * the notification form is created and freed within its own.
 */
#include "framework/telas_framework_registro.h"

#include "framework/errors/erro.h"
#include "framework/errors/processar_contabilizacao_inconsistencia.h"
#include "framework/notify/notify.h"
#include "framework/routines/temp_query.h"
#include "framework/search/filtro_global.h"
#include "framework/search/pesquisa_global.h"
#include "framework/search/pesquisa_global2.h"
#include "framework/search/pesquisa_global5.h"
#include "framework/search/pesquisa_global5_report.h"

#include <data/data.h>
#include <ui/screens.h>

#include <memory>
#include <stdexcept>

namespace fw {

namespace {

// The look-ups and filters run over the demo plant's entities.
const QString kEntidades = QStringLiteral(
    "SELECT CODIGO_ENTIDADE \"Código\", NOME \"Nome\", CIDADE \"Cidade\", UF, ATIVA ATIVO FROM KARVO_VEN.ENTIDADE");
const QString kSobreEntidades = QStringLiteral("a look-up of the demo entities");

// Returns the query already open and passes its ownership to the caller, who must keep it alive
// while a form works on it.
std::unique_ptr<TQuery> entidades() {
    auto q = std::make_unique<TQuery>();
    q->setDatabaseName("Data_Base");
    q->SQL().setText(kEntidades);
    q->Open();
    return q;
}

}  // namespace

void registraTelas() {
    // The application's exception handler on an error of the database.
    ui::registerScreen({"TF_Erro", "an error raised by the database (a missing table)", [](QWidget*) {
                            try {
                                // The table does not exist, so Open throws and the handler below
                                // gets a genuine database exception to translate.
                                routines::consulta({"SELECT * FROM KARVO.TABELA_INEXISTENTE"})->Open();
                            } catch (const std::exception& e) {
                                F_Erro->Translate(nullptr, e);
                                return;
                            }
                            // Reached only when Open succeeds; throwing here keeps a missing error
                            // from passing as a screen that opened.
                            throw std::runtime_error("the database raised no error");
                        }});
    // The error form's list on an online-accounting failure.
    ui::registerScreen(
        {"TF_ProcessarContabilizacaoInconsistencia",
         "one inconsistency registered in the session, then the error form on a CTB_ONLINE failure", [](QWidget*) {
             // The single row from DUAL supplies the session's company and today's date; TRUNC
             // drops the time of day. Both are bound to the block below.
             auto hoje = routines::consulta({"SELECT KARVO.PKG_KARVO.GET_EMPRESA E, TRUNC(SYSDATE) D FROM DUAL"});
             hoje->Open();
             auto q = routines::consulta({"BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA(",
                                          "  :E, :D, 0, 'NFE', '1', 'Conta contábil não informada'); END;"});
             q->ParamByName("E")->setValue(hoje->FieldByName("E")->Value());
             q->ParamByName("D")->setValue(hoje->FieldByName("D")->Value());
             q->ExecSQL();
             // This exception is built here and handed over without being thrown; its text carries
             // the CTB_ONLINE mark. The registration above has already run by then.
             F_Erro->Translate(nullptr, std::runtime_error("ORA-20001: CTB_ONLINE"));
         }});
    ui::registerScreen({"TF_Notify", "the first three demo entities as recipients", [](QWidget* app) {
                            auto q = routines::consulta(
                                {"SELECT ID_ENTIDADE FROM KARVO_VEN.ENTIDADE ORDER BY ID_ENTIDADE"});
                            q->Open();
                            // Owns the entities, while the list holds plain pointers to them. Each
                            // entity sits behind its own unique_ptr, so its address stays valid
                            // when the vector grows.
                            std::vector<std::unique_ptr<TEntidade>> proprias;
                            TListaEntidades lista;
                            // Stops at three rows or at the end of the result: with two entities
                            // it ends at i = 2, and with none the form opens on an empty list.
                            for (int i = 0; i < 3 && !q->Eof(); ++i, q->Next()) {
                                proprias.push_back(std::make_unique<TEntidade>());
                                proprias.back()->idEntidade = q->FieldByName("ID_ENTIDADE")->Value();
                                lista.emplace_back(q->FieldByName("ID_ENTIDADE")->AsString(), proprias.back().get());
                            }
                            TF_Notify* f = TForm::Create<TF_Notify>(app);
                            // Frees the form on every way out, including an exception from the two
                            // calls below. Being declared after the list and its owner, it is
                            // destroyed before them, so the form goes while the entities still
                            // exist.
                            struct Libera {
                                TF_Notify* f;
                                ~Libera() { f->Free(); }
                            } libera{f};
                            f->gerenciarNotificacoes(1, "KARVO_VEN.ENTIDADE", &lista, 1, true);
                            f->ShowModal();
                        }});
    // The global look-ups that the start-up makes.
    ui::registerScreen({"TF_PesquisaGlobal", kSobreEntidades, [](QWidget*) {
                            // The shared SELECT has no ordering of its own, so one can be
                            // appended; 2 is the position of NOME. The text is set before Open,
                            // which takes no arguments here.
                            F_PesquisaGlobal->Query->SQL().setText(kEntidades + " ORDER BY 2");
                            F_PesquisaGlobal->ResultField = 1;
                            F_PesquisaGlobal->Open();
                        }});
    ui::registerScreen({"TF_PesquisaGlobal2", kSobreEntidades,
                        [](QWidget*) { F_PesquisaGlobal2->Open(kEntidades, 1, 2, 3, pgWordSearch); }});
    ui::registerScreen({"TF_PesquisaGlobal5", kSobreEntidades, [](QWidget*) {
                            F_PesquisaGlobal5->Open(kEntidades, 1, 2, 1, pgWordSearch, QStringLiteral("Nome"));
                        }});
    ui::registerScreen({"TF_PesquisaGlobal5Report", kSobreEntidades + " with several rows ticked", [](QWidget*) {
                            // Open takes its input from parametrosPesquisa, so the fields are
                            // filled first. ATIVO is the alias that the shared SELECT gives to the
                            // column ATIVA, and the two names must stay equal.
                            F_PesquisaGlobal5Report->parametrosPesquisa.Sql = kEntidades;
                            F_PesquisaGlobal5Report->parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
                            F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
                            F_PesquisaGlobal5Report->Open();
                        }});
    // The condition filter of a generation-2 list, here over the entities.
    ui::registerScreen({"TF_FiltroGlobal", "a query of the demo entities as the list it filters", [](QWidget*) {
                            // The local q keeps the query alive until the filter returns; alvo
                            // only points to it. The request carries the same SQL text that the
                            // query was opened with.
                            auto q = entidades();
                            TQuery* alvo = q.get();
                            FiltroGlobalPedido pedido;
                            pedido.SQL_MAINTABLE = kEntidades;
                            executaFiltroGlobal(alvo, pedido);
                        }});
}

}  // namespace fw
