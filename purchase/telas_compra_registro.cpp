#include "purchase/telas_compra_registro.h"

#include "purchase/login/autentica_senha.h"
#include "purchase/login/login_ordem_compra.h"
#include "purchase/orders/discounts/descontos_ordem_compra.h"
#include "purchase/orders/items/ordem_compra_itens.h"
#include "purchase/orders/list/ordem_compra_tela.h"
#include "purchase/orders/ordem_compra.h"
#include "purchase/orders/ordem_compra_detalhe.h"

#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/screens.h>

#include <QDateTime>

#include <functional>
#include <memory>

namespace purchase {

namespace {

// The order detail, prepared as the list (mode 'O') or billing ('F') opens
// it but not shown, on the first order of the company in that state; `acao`
// presses one of its buttons.
void naOrdem(QWidget* app, int empresa, const char* situacao, QChar modo,
             const std::function<void(TF_OrdemCompraDetalhe&)>& acao) {
    std::unique_ptr<TF_OrdemCompra> lista(new TF_OrdemCompra(app));
    F_OrdemCompra = lista.get();
    struct Limpa {
        ~Limpa() {
            F_OrdemCompraDetalhe = nullptr;
            F_OrdemCompra = nullptr;
        }
    } limpa;
    lista->Q_Empresa->Open();
    lista->Q_Empresa->Locate("CODIGO_EMPRESA", empresa);
    lista->AbreParametros(empresa);
    TQuery* m = lista->MainTable;
    m->ParamByName("EMPRESA")->setValue(empresa);
    for (const char* p : {"ID_LINHA_PRODUCAO", "ASSESSOR", "PROPRIETARIO_NOTA", "PROPRIETARIO", "ID_ESPECIE_GADO",
                          "ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"})
        m->ParamByName(p)->setValue(0);
    m->ParamByName("ID_ORDEM_COMPRA_GADO")
        ->setValue(m->session().scalar("SELECT MIN(ID_ORDEM_COMPRA_GADO) FROM KARVO_PEC.ORDEM_COMPRA_GADO "
                                       "WHERE CODIGO_EMPRESA = :E AND SITUACAO = :S",
                                       {{"E", empresa}, {"S", situacao}}));
    const QDateTime hoje(DataHoraServidor().date(), QTime(0, 0));
    m->ParamByName("DATA_INICIO")->setValue(hoje);
    m->ParamByName("DATA_FIM")->setValue(hoje);
    m->ParamByName("SITUACAO1")->setValue(situacao);
    for (const char* p : {"SITUACAO2", "SITUACAO3", "SITUACAO4", "SITUACAO5", "SITUACAO6"})
        m->ParamByName(p)->setValue(QVariant());
    m->Open();
    lista->form = modo;
    std::unique_ptr<TF_OrdemCompraDetalhe> d(new TF_OrdemCompraDetalhe(lista.get()));
    F_OrdemCompraDetalhe = d.get();
    d->MainTable = m;
    m->Edit();
    d->FormShow(d.get());
    acao(*d);
    if (m->State() != dsBrowse) m->Cancel();
}

}  // namespace

void registraTelas() {
    ui::registerScreen({"TF_LoginOrdemCompra", {}, [](QWidget* app) { loginOrdemCompra(app); }});
    // As the billing list's menu opens it.
    ui::registerScreen({"TF_OrdemCompra", {}, [](QWidget* app) { abreOrdensCompra(app); }});
    // The e-mail password prompt, as the order's e-mail asks it.
    ui::registerScreen({"TF_AutenticaSenha", {}, [](QWidget* app) {
                            TF_AutenticaSenha* f = nullptr;
                            ui::showModal(app, &f);
                        }});
    const QString recebida = QStringLiteral("the order detail on the first received order of company 1");
    // "Alterar" of the items.
    ui::registerScreen({"TF_OrdemCompraItens",
                        QStringLiteral("the order detail from the list on the first pending order of company 2"),
                        [](QWidget* app) {
                            naOrdem(app, 2, "PE", u'O', [](TF_OrdemCompraDetalhe& d) { d.SpeedButton11->Click(); });
                        }});
    // "Incluir" and "Alterar" of the discount tables.
    ui::registerScreen({"TF_OrdemCompraDetalheInsereTabelaDesconto", recebida, [](QWidget* app) {
                            naOrdem(app, 1, "RE", u'F', [](TF_OrdemCompraDetalhe& d) {
                                // Opened as the button does, whatever the demo user's discount right.
                                d.btnIncluirTabelaDesconto->setEnabled(true);
                                d.btnIncluirTabelaDesconto->Click();
                            });
                        }});
    ui::registerScreen({"TF_TabelaDescontoDetalhe", recebida, [](QWidget* app) {
                            naOrdem(app, 1, "RE", u'F', [](TF_OrdemCompraDetalhe& d) {
                                d.btnAlterarTabelaDesconto->setEnabled(true);
                                d.btnAlterarTabelaDesconto->Click();
                            });
                        }});
    // The justification the closing asks for.
    ui::registerScreen({"TF_OrdemCompraJustificativaPreco", {}, [](QWidget* app) { justificativaPreco(app); }});
}

}  // namespace purchase
