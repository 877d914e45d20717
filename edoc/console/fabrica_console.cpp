// The console factory and the configuration of the document components.
#include "edoc/console/edoc_nativo.h"
#include "edoc/gerenciador_edoc.h"
#include "edoc/secret.h"

#include "framework/routines/temp_query.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace edoc {

namespace {

// This and the next three functions each keep one value for the whole process. It is created on
// first call, so it can be used during start-up whatever the order in which other globals are
// built, and the returned reference lets callers replace it.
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

// The (+) is Oracle's outer join: a company whose UF is missing from ESTADO still returns its row,
// with a null time zone.
const QStringList kSqlParametros = {
    "SELECT E.UF, E.CGC CNPJ, P.ARQUIVO_SERVIDORES_HOM, P.ARQUIVO_SERVIDORES_PROD, P.DIRETORIO_ESQUEMAS,",
    "       P.DIRETORIO_TEMPLATES, P.DIRETORIO_LOG, P.DIRETORIO_XML_DEST, P.TIPO_CERTIFICADO,",
    "       P.CAMINHO_CERTIFICADO CaminhoCertificado, P.SENHA_CERTIFICADO SenhaCertificado,",
    "       P.IDENTIFICACAO_AMBIENTE_NFE, P.MENSAGEIRO, ES.FUSO_HORARIO",
    "  FROM KARVO_NFE.PARAMETROS P, KARVO_FIS.EMPRESA E, KARVO_MAT.ESTADO ES",
    " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
    "   AND E.UF = ES.UF(+)",
    "   AND P.CODIGO_EMPRESA = :p_codigo_empresa"};

// Hands over an open query that the caller owns. A company without parameters gives an empty one,
// so test IsEmpty before reading fields.
std::unique_ptr<TQuery> abreParametros(double codigoEmpresa) {
    auto q = routines::consulta(kSqlParametros);
    q->ParamByName("p_codigo_empresa")->setValue(codigoEmpresa);
    q->Open();
    return q;
}

// Frees the console when the caller releases the interface.
class ConsoleLiberada : public IImplementsEdoc {
public:
    explicit ConsoleLiberada(TF_eDoc_Nativo* f) : f_(f) {}
    ~ConsoleLiberada() override {
        // The global is cleared only if it still points to this form, since a console made later
        // may have taken its place. It happens before Free, so the pointer never refers to a form
        // already released.
        if (F_eDoc_Nativo == f_) F_eDoc_Nativo = nullptr;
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
    // Owned by this wrapper, which releases it with Free in the destructor.
    TF_eDoc_Nativo* f_;
};

// The database's secret key, for the certificate password of the components.
dfe::DecifradorSenha decifrador() {
    TQuery q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // The query ends with this function, so the path is copied into the returned function, which
    // then needs no open session.
    const QString caminho = q.session().path();
    return [caminho](const QString& armazenada) { return decryptSecret(secretKey(caminho), armazenada); };
}

// Loads the component's settings file and then puts the company's own data over it. The order
// matters: CNPJ, UF and certificate assigned before LoadConfig could be replaced by values from
// the file.
void configura(dfe::TspdComponente& c, const char* arquivo) {
    const QString ini = QDir(pastaConfiguracao()).filePath(QLatin1String(arquivo));
    // Without the file the component is left untouched, so it does not receive the company's
    // certificate either.
    if (!QFileInfo::exists(ini)) return;
    c.AtualizarArquivoServidores = false;
    c.LoadConfig(ini);
    const ParametrosEdoc& p = estado();
    c.CNPJ = p.CNPJ;
    c.UF = p.UF;
    c.CaminhoCertificado = p.CaminhoCertificado;
    // The password is passed on as stored; the function set on the next line is what turns it into
    // plain text.
    c.SenhaCertificado = p.SenhaCertificado;
    c.setDecifradorSenha(decifrador());
}

}  // namespace

const ParametrosEdoc& parametrosEdoc() { return estado(); }

void limparParametrosEdoc() { estado() = ParametrosEdoc(); }

void carregarParametrosEdoc(double codigoEmpresa) {
    auto q = abreParametros(codigoEmpresa);
    // Starts from an empty record, so a company without parameters clears the state and does not
    // inherit the values of the company loaded before.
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

// Reads the database directly and leaves the loaded parameters alone, so it can ask about another
// company while a console is in use.
QString consultarMensageiro(int codigoEmpresa) {
    auto q = abreParametros(codigoEmpresa);
    return q->IsEmpty() ? QString() : q->FieldByName("MENSAGEIRO")->AsString();
}

QString pastaConfiguracao() {
    // With no folder defined, the settings files are looked for beside the executable.
    return pasta().isEmpty() ? QCoreApplication::applicationDirPath() : pasta();
}

void definePastaConfiguracao(const QString& p) { pasta() = p; }

void configurarComponenteNFe(dfe::TspdNFe& c) { configura(c, "nfeConfig.ini"); }
void configurarComponenteCTe(dfe::TspdCTe& c) { configura(c, "cteConfig.ini"); }
void configurarComponenteMDFe(dfe::TspdMDFe& c) { configura(c, "mdfeConfig.ini"); }

// Chooses the console for a company. A factory set through defineFabricaGerenciador wins and
// returns before the parameters are loaded; next comes the manager's console for companies that
// use it, and last the component console. The result may be null, so callers must test it.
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
    // The wrapper takes the form before the components are configured, so an exception there frees
    // the form and clears the global.
    auto console = std::make_unique<ConsoleLiberada>(f);
    F_eDoc_Nativo = f;
    configurarComponenteNFe(*f->spdNFe);
    configurarComponenteCTe(*f->spdCTe);
    configurarComponenteMDFe(*f->spdMDFe);
    return console;
}

bool gerenciadorEdocDisponivel() { return true; }

// The match is exact: "M" selects the manager, while "m" or an empty value leads to the component
// console.
bool usaConsoleManager(const QString& mensageiro) { return mensageiro == QLatin1String("M"); }

void defineFabricaGerenciador(FabricaGerenciador f) { fabricaTeste() = std::move(f); }

void defineCriadorConsoleManager(FabricaGerenciador f) { criadorManager() = std::move(f); }

void registraTelasConsole() {
    ui::registerScreen({"TF_eDoc_Nativo", QStringLiteral("company 1's component console, with its settings"),
                        [](QWidget*) {
                            std::unique_ptr<IImplementsEdoc> console = obterGerenciadorEdoc(1);
                            if (console) console->gerenciarOrdemCompra(0);
                        }});
}

}  // namespace edoc
