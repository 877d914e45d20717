// The console factory and the configuration of the document components.
#include "edoc/consoles/shared/aba_nfse.h"
#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/consoles/shared/inutilizacao_edoc.h"
#include "edoc/consoles/shared/painel_console.h"
#include "edoc/shared/gerenciador_edoc.h"
#include "secrets/secret.h"

#include "framework/routines/clausula_in.h"
#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace edoc {

namespace {

FabricaGerenciador& fabricaTeste() {
    static FabricaGerenciador f;
    return f;
}
FabricaGerenciador& criadorManager() {
    static FabricaGerenciador f;
    return f;
}
ParametrosEdoc& estado() {
    static ParametrosEdoc p;
    return p;
}
QString& pasta() {
    static QString p;
    return p;
}

const QStringList kSqlParametros = {
    "SELECT E.UF, E.CGC CNPJ, P.ARQUIVO_SERVIDORES_HOM, P.ARQUIVO_SERVIDORES_PROD, P.DIRETORIO_ESQUEMAS,",
    "       P.DIRETORIO_TEMPLATES, P.DIRETORIO_LOG, P.DIRETORIO_XML_DEST, P.TIPO_CERTIFICADO,",
    "       P.CAMINHO_CERTIFICADO CaminhoCertificado, P.SENHA_CERTIFICADO SenhaCertificado,",
    "       P.IDENTIFICACAO_AMBIENTE_NFE, P.MENSAGEIRO, ES.FUSO_HORARIO",
    "  FROM KARVO_NFE.PARAMETROS P, KARVO_FIS.EMPRESA E, KARVO_MAT.ESTADO ES",
    " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
    "   AND E.UF = ES.UF(+)",
    "   AND P.CODIGO_EMPRESA = :p_codigo_empresa"};

std::unique_ptr<TQuery> abreParametros(double codigoEmpresa) {
    auto q = routines::consulta(kSqlParametros);
    q->ParamByName("p_codigo_empresa")->setValue(codigoEmpresa);
    q->Open();
    return q;
}

// The database's secret key, for the certificate password of the components.
dfe::DecifradorSenha decifrador() {
    TQuery q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    const QString caminho = q.session().path();
    return [caminho](const QString& armazenada) { return decryptSecret(secretKey(caminho), armazenada); };
}

// Without its settings file a component keeps its design settings, but
// still carries the company's certificate.
void configura(dfe::TspdComponente& c, const char* arquivo) {
    const QString ini = QDir(pastaConfiguracao()).filePath(QLatin1String(arquivo));
    const ParametrosEdoc& p = estado();
    if (QFileInfo::exists(ini)) {
        c.AtualizarArquivoServidores = false;
        c.LoadConfig(ini);
        c.CNPJ = p.CNPJ;
        c.UF = p.UF;
    }
    c.CaminhoCertificado = p.CaminhoCertificado;
    c.SenhaCertificado = p.SenhaCertificado;
    c.setDecifradorSenha(decifrador());
    c.setRelogio([] { return hostdb::clock::now(); });
}

}  // namespace

const ParametrosEdoc& parametrosEdoc() { return estado(); }

void limparParametrosEdoc() { estado() = ParametrosEdoc(); }

void carregarParametrosEdoc(double codigoEmpresa) {
    auto q = abreParametros(codigoEmpresa);
    ParametrosEdoc p;
    if (!q->IsEmpty()) {
        p.MENSAGEIRO = q->FieldByName("MENSAGEIRO")->AsString();
        p.CNPJ = q->FieldByName("CNPJ")->AsString();
        p.UF = q->FieldByName("UF")->AsString();
        p.CaminhoCertificado = q->FieldByName("CaminhoCertificado")->AsString();
        p.SenhaCertificado = q->FieldByName("SenhaCertificado")->AsString();
    }
    estado() = p;
}

QString consultarMensageiro(int codigoEmpresa) {
    auto q = abreParametros(codigoEmpresa);
    return q->IsEmpty() ? QString() : q->FieldByName("MENSAGEIRO")->AsString();
}

QString pastaConfiguracao() {
    return pasta().isEmpty() ? QCoreApplication::applicationDirPath() : pasta();
}

void definePastaConfiguracao(const QString& p) { pasta() = p; }

void configurarComponenteNFe(dfe::TspdNFe& c) { configura(c, "nfeConfig.ini"); }
void configurarComponenteCTe(dfe::TspdCTe& c) { configura(c, "cteConfig.ini"); }
void configurarComponenteMDFe(dfe::TspdMDFe& c) { configura(c, "mdfeConfig.ini"); }

std::unique_ptr<IImplementsEdoc> obterGerenciadorEdoc(const QVariant& codigoEmpresa) {
    if (fabricaTeste()) return fabricaTeste()(codigoEmpresa);
    carregarParametrosEdoc(codigoEmpresa.toDouble());
    if (usaConsoleManager(estado().MENSAGEIRO)) {
        if (!criadorManager()) {
            MessageDlg(QString::fromUtf8("A empresa usa o Gerenciador e-Doc do Manager (MENSAGEIRO 'M'), que não "
                                         "está disponível nesta instalação."),
                       mtWarning, mbOK);
            return nullptr;
        }
        return criadorManager()(codigoEmpresa);
    }
    auto* f = TForm::Create<TF_eDoc_Nativo>(nullptr);
    auto console = std::make_unique<ConsoleLiberada<TF_eDoc_Nativo>>(f, &F_eDoc_Nativo);
    F_eDoc_Nativo = f;
    configurarComponenteNFe(*f->spdNFe);
    configurarComponenteCTe(*f->spdCTe);
    configurarComponenteMDFe(*f->spdMDFe);
    return console;
}

bool gerenciadorEdocDisponivel() { return true; }

bool usaConsoleManager(const QString& mensageiro) { return mensageiro == QLatin1String("M"); }

void defineFabricaGerenciador(FabricaGerenciador f) { fabricaTeste() = std::move(f); }

void defineCriadorConsoleManager(FabricaGerenciador f) { criadorManager() = std::move(f); }

void abrirConsoleNotaDemo(int codigoEmpresa) {
    auto nota = routines::consulta({"SELECT MIN(ID_NOTA_FISCAL) ID FROM KARVO_NFE.NOTA_FISCAL",
                                    " WHERE CODIGO_EMPRESA = :e AND SITUACAO = 'D'"});
    nota->ParamByName("e")->setValue(codigoEmpresa);
    nota->Open();
    if (nota->FieldByName("ID")->IsNull()) throw std::runtime_error("the company has no note in typing");
    std::unique_ptr<IImplementsEdoc> console = obterGerenciadorEdoc(codigoEmpresa);
    if (!console || !F_eDoc_Nativo) return;
    TF_eDoc_Nativo& f = *F_eDoc_Nativo;
    f.Q_NFe->Close();
    f.Q_NFe->SQL().setText(QString::fromUtf8(
        "SELECT NF.ID_NOTA_FISCAL, NF.CODIGO_EMPRESA, 1 SEL, NF.SITUACAO,\n"
        "       DECODE(NF.TIPO_DOCUMENTO, 1, 'Saída', 'Entrada') TIPO, NF.NUMERO_DOCUMENTO, NF.SERIE,\n"
        "       NULL ID_ENTIDADE_DEST, NF.DEST_NOME NOME_DEST, NF.DATA_EMISSAO, NF.VALOR_TOTAL,\n"
        "       NF.CHAVE_ACESSO_NFE CHAVE_ACESSO, SUBSTR(KARVO_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(KARVO_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,\n"
        "       NULL PROTOCOLO, NULL USUARIO_CRIACAO, NULL PROTOCOLO_CANCELAMENTO, NULL USUARIO_CANCELAMENTO\n"
        "  FROM KARVO_NFE.NOTA_FISCAL NF\n"
        " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal"));
    f.Q_NFe->ParamByName("id_nota_fiscal")->setValue(nota->FieldByName("ID")->Value());
    f.Q_NFe->Open();
    f.Q_NFe->FieldByName("VALOR_TOTAL")->setDisplayFormat(QStringLiteral("#,0.00"));
    for (TTabSheet* t : {f.TabSheetRomaneio, f.TabSheetOrdemCompra, f.TabSheetCTe, f.TabSheetViagem, f.TabSheetNFSe,
                         f.TabSheetMDFe})
        t->setTabVisible(false);
    f.Q_Parametros->Close();
    f.Q_Parametros->ParamByName("codigo_empresa")->setValue(codigoEmpresa);
    f.Q_Parametros->Open();
    f.VerificaVencimentoCertificado(QStringLiteral("nfe"));
    f.pnlVerificaCertificado->setVisible(true);
    f.carregarMotivosContingencia(f.Q_Parametros->FieldByName("edoc_motivos_contingencia")->AsString());
    f.prepararModoEmissao(false);
    f.PageControl1->setActivePage(f.TabSheetNFe);
    f.ShowModal();
}

namespace {

// The console of the session's company, as the openers ask the factory for it.
std::unique_ptr<IImplementsEdoc> consoleDaEmpresa() {
    return obterGerenciadorEdoc(
        TDatabase::FindDatabase("Data_Base")->Handle()->scalar("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL"));
}

}  // namespace

void registraTelasConsole() {
    registraTelasNFSe();
    ui::registerScreen({"TF_eDoc_Nativo", QStringLiteral("the component console on the company's first note in typing"),
                        [](QWidget*) {
                            abrirConsoleNotaDemo(TDatabase::FindDatabase("Data_Base")
                                                     ->Handle()
                                                     ->scalar("SELECT KARVO.PKG_KARVO.GET_EMPRESA FROM DUAL")
                                                     .toInt());
                        }});
    // Billing's road: the console on a purchase order's notes (order 2 of the demo).
    ui::registerScreen({"TF_eDoc_Nativo_OrdemCompra",
                        QStringLiteral("the component console on the notes of the demo's purchase order 2"),
                        [](QWidget*) {
                            std::unique_ptr<IImplementsEdoc> console = consoleDaEmpresa();
                            if (console) console->gerenciarOrdemCompra(2);
                        },
                        "TF_eDoc_Nativo"});
    // The shipment's notes: the shipment KARVO_ROMANEIO names, else the demo's 8201.
    ui::registerScreen({"TF_eDoc_Nativo_Romaneio",
                        QStringLiteral("the component console on the notes of the demo's shipment 8201 "
                                       "(KARVO_ROMANEIO names another)"),
                        [](QWidget*) {
                            std::unique_ptr<IImplementsEdoc> console = consoleDaEmpresa();
                            if (!console) return;
                            bool ok = false;
                            const double romaneio = qEnvironmentVariable("KARVO_ROMANEIO").toDouble(&ok);
                            LimpaClausulaIn(14);
                            InsereClausulaIn(14, ok ? romaneio : 8201.0);
                            console->gerenciarRomaneio();
                        },
                        "TF_eDoc_Nativo"});
    // The entry-note caller on an imported note: the DF-e tab (the demo's note 82302).
    ui::registerScreen({"TF_eDoc_Nativo_DFe",
                        QStringLiteral("the component console on the demo's imported note 82302, as the entry "
                                       "notes open it"),
                        [](QWidget*) {
                            std::unique_ptr<IImplementsEdoc> console = consoleDaEmpresa();
                            if (!console) return;
                            console->fncSetIdentificador(QStringLiteral("Ex_F_Nota_Entrada_Novo"));
                            console->gerenciarNFe(82302);
                        },
                        "TF_eDoc_Nativo"});
    registraTelasConsoleCTe();
    registraTelasConsoleMDFe();
    registraTelasCancelamento();
    registraTelasCartaFrete();
    registraTelaInutilizacao();
}

}  // namespace edoc
