/*
 * Sends a coupon to the SAT's manager over HTTP as TX2 text, reads the delimited replies, writes
 * the resulting state to the coupon, and cancels or prints the CF-e. A TSAT constructor first
 * creates the shared companion F_SAT, with the database sessions and the HTTP client, then loads
 * the parameters; the destructor releases it, so one TSAT can live at a time. Sending builds the
 * text, posts and stores it, checks the reply, queries the final state and prints. The reply
 * readers leave their values in member fields that later steps use, so the order of these calls
 * matters. Failures leave as exceptions carrying the message to show.
 */
#include "edoc/coupons/sat/sat.h"

#include "edoc/shared/diretorio_temp.h"
#include "edoc/coupons/sat/sat_consultas.h"
#include "edoc/manager_client/cliente_manager.h"
#include "edoc/manager_client/retornos_manager.h"
#include "edoc/prints/models/erro_modelo.h"
#include "edoc/prints/models/programas.h"
#include "edoc/shared/substituicao_caracteres.h"

#include <hostdb/hostdb.h>

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

// The companion of the TSAT now alive, null between operations. The TSAT that created it owns it;
// the other functions here use it without a null check.
TF_SAT* F_SAT = nullptr;

namespace {

// Stores the message as UTF-8, which texto reads back the same way, so accents survive each catch
// that wraps the text and throws again.
[[noreturn]] void falha(const QString& t) { throw std::runtime_error(t.toStdString()); }

QString texto(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The text URL-encoded whole, as the manager's bodies and query values go.
QString CodificaURL(const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); }

// Its lines, each trimmed, joined with one blank.
QString TextoEmUmaLinha(const QString& t) {
    // The pair comes first in the pattern so that CR LF counts as one break. "A \r\n B" gives "A
    // B"; taken as two breaks it would leave an empty line between them and a second blank.
    static const QRegularExpression kQuebra(QStringLiteral("\r\n|\r|\n"));
    QStringList linhas = t.split(kQuebra);
    for (QString& l : linhas) l = l.trimmed();
    return linhas.join(u' ').trimmed();
}

// An id written as the Part's text of a Real: no decimals when integral.
QString idTexto(double v) { return QString::number(v, 'g', 15); }

// Keys travel as double but are bound as 64-bit integers; a fraction would be cut off.
QVariant chaveBanco(double v) { return QVariant(qlonglong(v)); }

// Returns the first row only, keyed by upper-cased column names. No row gives an empty map, so
// callers then read empty strings and zeros, and it is their own checks that notice.
QVariantMap linha(hostdb::Session& s, const char* sql, const hostdb::Params& params) {
    auto st = s.prepare(QString::fromUtf8(sql));
    for (const auto& [n, v] : params) st->bind(n, v);
    st->execute();
    QVariantMap m;
    if (!st->next()) return m;
    for (int i = 0; i < st->columnCount(); ++i) m.insert(st->column(i).name.toUpper(), st->value(i));
    return m;
}

// The n-th field (from 1) of a delimited reply.
QString campo(const QStringList& campos, int n) { return campos.value(n - 1); }

// The rest of the reply from the delimiter that ends field n on, that delimiter included.
QString restoApos(const QString& retorno, const QString& delim, int n) {
    // Walks to the n-th delimiter and returns what follows, later delimiters included. With "|"
    // and n = 3, "P|K|S|a|b" gives "a|b". Fewer than n delimiters give an empty text.
    qsizetype pos = -1;
    for (int i = 0; i < n; ++i) {
        pos = retorno.indexOf(delim, pos + 1);
        if (pos < 0) return {};
    }
    // The text after the delimiter, not the delimiter with it.
    return retorno.mid(pos + delim.size());
}

const QString kMsgComunicacao =
    QString::fromUtf8("Os parâmetros de comunicação do SAT não estão informados na Tela Parametros de PDV, aba SAT.");
const QString kMsgDelimitadorRetorno = QString::fromUtf8(
    "O Delimitador de arquivo, para documentos do tipo CFE, configurado no sitema está diferente do Delimitador "
    "configurado no NeverStop, por favor verifique.");

// Refuses a reply of the SAT that cannot be read, saying so after `problema`.
void exigeLegivel(const QString& retorno, const QString& problema, const QString& pedido, const QString& caminho,
                  const QString& consequencia) {
    // A readable reply passes without effect. Otherwise the message joins the operation's problem,
    // the explanation with request and path, and what the failure means for the coupon.
    if (!edoc::manager::respostaIlegivel(retorno)) return;
    falha(problema + edoc::manager::textoRespostaIlegivel(QStringLiteral("O SAT"), pedido, caminho, retorno) +
          consequencia);
}

const QString kEnviaSat = QStringLiteral("/ManagerAPIWeb/nfce/envia");
const QString kCancelaSat = QStringLiteral("/ManagerAPIWeb/nfce/cancela");
const QString kConsultaSat = QStringLiteral("/ManagerAPIWeb/nfce/consultaoffline");

// Fills in the scheme's default port, so that an https address without a port compares equal to
// the same one with 443.
int portaDe(const QUrl& u) { return u.port(u.scheme() == QLatin1String("https") ? 443 : 80); }

}  // namespace

// ---- TF_SAT ---------------------------------------------------------------

TF_SAT::TF_SAT(hostdb::Session& c, hostdb::Session& p, const QString& db)
    : compartilhada(c), pdv(p), dbPath(db), IdHTTP1(std::make_unique<edoc::manager::ClienteManager>(db)) {}

// Defined here, where ClienteManager is a complete type, as the unique_ptr needs to destroy it.
TF_SAT::~TF_SAT() = default;

QString TF_SAT::ReplaceCaracteres(const QString& value) { return edoc::ReplaceCaracteres(value); }

// Turns the current row into lines NAME=value, the column names serving as tag names, so the
// SELECT decides both tags and their order. A null column writes no line, while an empty text
// writes the name with nothing after the sign. Line breaks are flattened because one inside a
// value would start a new TX2 line.
void TF_SAT::GerarTags(QStringList& arquivo, const hostdb::Statement& Q_Tags) {
    for (int i = 0; i < Q_Tags.columnCount(); ++i) {
        const QString nome = Q_Tags.column(i).name;
        // A column named FIM ends the tags; columns selected after it are not written.
        if (nome.compare(QLatin1String("FIM"), Qt::CaseInsensitive) == 0) break;
        const QVariant v = Q_Tags.value(i);
        if (v.isNull()) continue;
        arquivo << nome + u'=' + TextoEmUmaLinha(ReplaceCaracteres(v.toString())).trimmed();
    }
}

// ---- TSAT: life --------------------------------------------------------------

void TSAT::criaCompanheiro(hostdb::Session& compartilhada, hostdb::Session& pdv, const QString& dbPath) {
    // Refuses a second operation instead of sharing the first one's sessions and login. It throws
    // before companheiroProprio_ is set, so the running TSAT keeps its companion.
    if (F_SAT)
        falha(QString::fromUtf8("Já existe uma operação com o SAT em andamento; aguarde o seu término."));
    F_SAT = new TF_SAT(compartilhada, pdv, dbPath);
    companheiroProprio_ = true;
}

// Deletes only what this object created, and clears the flag so that a second call does nothing.
void TSAT::liberaCompanheiro() {
    if (!companheiroProprio_) return;
    delete F_SAT;
    F_SAT = nullptr;
    companheiroProprio_ = false;
}

TSAT::TSAT(double id_cupom, TTipoConexao tipoConexao, hostdb::Session& compartilhada, hostdb::Session& pdv,
           const QString& dbPath) {
    criaCompanheiro(compartilhada, pdv, dbPath);
    try {
        carregaCupom(id_cupom, tipoConexao);
    } catch (...) {
        // C++ does not run the destructor of an object whose constructor threw. Without this
        // release F_SAT would stay set and later TSATs would be refused.
        liberaCompanheiro();
        throw;
    }
}

// Prepares a TSAT for a register without a coupon. The one session serves as both, so the
// manager's login is also read from it, and FIdCupom and FDelimitador are not loaded here.
TSAT::TSAT(double sequencialPDV, hostdb::Session& pdv, const QString& dbPath) {
    criaCompanheiro(pdv, pdv, dbPath);
    try {
        const QVariantMap p = linha(F_SAT->pdv, sat_sql::kParametroPdv, {{"sequencial_pdv", chaveBanco(sequencialPDV)}});
        FPortaSat = p.value("SAT_PORTA").toString().trimmed();
        FIpSat = p.value("SAT_IP").toString().trimmed();
        FSequencialPDV = p.value("SEQUENCIAL_PDV").toDouble();
        FNomeImpressora = p.value("NFCE_IMPRESSORA").toString();
        FSerie = p.value("SAT_SERIE").toString();
        FFormaImpressao = p.value("FORMA_IMPRESSAO").toString();
        codigoEmpresa_ = p.value("CODIGO_EMPRESA").toDouble();
        // Also catches a register that does not exist, since linha then returns an empty map.
        if (FPortaSat.isEmpty() || FIpSat.isEmpty()) falha(kMsgComunicacao);
    } catch (...) {
        liberaCompanheiro();
        throw;
    }
}

TSAT::~TSAT() { liberaCompanheiro(); }

void TSAT::carregaCupom(double id_cupom, TTipoConexao tipoConexao) {
    // The connection type chooses only where the coupon is read; AtualizarCupom and AtualizarTX2
    // write through the pdv session in either case.
    hostdb::Session& s = tipoConexao == TTipoConexao::tcDBE ? F_SAT->pdv : F_SAT->compartilhada;
    const QVariantMap c = linha(s, sat_sql::kPdvCupom, {{"id_cupom", chaveBanco(id_cupom)}});
    idCupom_ = id_cupom;
    // This text is both the IdIntegracao sent with the coupon and the filter of the later query,
    // so the two must stay identical for the SAT to find it. An id of 123456.0 becomes "123456".
    FIdCupom = idTexto(id_cupom);
    FPortaSat = c.value("SAT_PORTA").toString().trimmed();
    FIpSat = c.value("SAT_IP").toString().trimmed();
    FSequencialPDV = c.value("SEQUENCIAL_PDV").toDouble();
    FNumeroCupom = c.value("NUMERO_CUPOM").toString();
    FDelimitador = c.value("SAT_DELIMITADOR").toString();
    FNomeImpressora = c.value("NFCE_IMPRESSORA").toString();
    FSerie = c.value("SAT_SERIE").toString();
    FFormaImpressao = c.value("FORMA_IMPRESSAO").toString();
    codigoEmpresa_ = c.value("CODIGO_EMPRESA").toDouble();
    // A column that is missing, null or only blanks counts as empty.
    const auto vazio = [&](const char* coluna) { return c.value(QLatin1String(coluna)).toString().trimmed().isEmpty(); };
    if (FPortaSat.isEmpty() || FIpSat.isEmpty()) falha(kMsgComunicacao);
    // A blank delimiter is one: only a missing one is refused.
    if (FDelimitador.isEmpty())
        falha(QString::fromUtf8("O delimitador de campo utilizado na leitura do arquivo de retorno não está configurado "
                                "na karvo_pdv.parametros campo sat_delimitador."));
    // These values are only tested for presence here and not kept, so that an incomplete setup
    // stops before a request is made.
    if (vazio("CNPJ_SOFTWARE_HOUSE")) falha(QString::fromUtf8("O CNPJ da Software House não está parametrizado."));
    if (vazio("SAT_VERSAO")) falha(QString::fromUtf8("A versão do SAT utilizado não está parametrizada."));
    if (vazio("SAT_ID_MODELO_DOCUMENTO"))
        falha(QString::fromUtf8("O modelo de documento utilizado para o SAT não está parametrizado."));
    if (vazio("SAT_SIGN_AC")) falha(QString::fromUtf8("A assinatura do SAT não está parametrizada."));
    // The address is required only when the coupon names a customer; an anonymous sale skips these
    // checks.
    if (c.value("INFORMADO_CLIENTE").toInt() == 1) {
        if (vazio("CLI_UF"))
            falha(QString::fromUtf8("A UF do cliente não foi informada. Por favor verifique se o CEP do cliente está "
                                    "cadastrado."));
        if (vazio("CLI_MUNI"))
            falha(QString::fromUtf8("O município do cliente não foi informado. Por favor verifique se o município está "
                                    "informado no cadastro do cliente."));
        if (vazio("CLI_BAIRRO"))
            falha(QString::fromUtf8("O bairro do cliente não foi informado. Por favor verifique se o bairro está "
                                    "informado no cadastro do cliente."));
        if (vazio("CLI_END"))
            falha(QString::fromUtf8("O endereço do cliente não foi informado. Por favor verifique se o endereço está "
                                    "informado no cadastro do cliente."));
    }
}

// The manager of the register's SAT, signed with the coupon company's manager
// login; set up at the first request.
edoc::manager::ClienteManager& TSAT::cliente() {
    edoc::manager::ClienteManager& http = *F_SAT->IdHTTP1;
    // The client belongs to F_SAT, so the login is read once per TSAT and used again by its
    // following requests.
    if (http.configurado()) return http;
    const QVariantMap l = linha(F_SAT->compartilhada, sat_sql::kLoginManager, {{"CODIGO_EMPRESA", codigoEmpresa_}});
    edoc::manager::ParametrosManager p;
    p.host = FIpSat;
    p.porta = FPortaSat;
    p.grupo = l.value("EDOC_GRUPO");
    p.usuario = l.value("EDOC_USUARIO");
    p.senha = l.value("EDOC_SENHA");
    p.cnpj = l.value("CNPJ");
    // The coupon's delimiter wins over the login's, which serves the TSAT built from a register
    // alone.
    p.delimitador = FDelimitador.isEmpty() ? l.value("EDOC_DELIMITADOR") : QVariant(FDelimitador);
    http.configurar(p);
    return http;
}

// ---- Replies ------------------------------------------------------------------

void TSAT::VerificarExcecao(const QString& retorno) const {
    // Looks for the word in any letter case and throws the rest of the reply after its first two
    // fields. With "|", "EXCEPTION|X|no paper" raises " no paper". With fewer delimiters, what
    // remains after the last one found is raised.
    if (!retorno.toUpper().contains(QLatin1String("EXCEPTION"))) return;
    QString resto = retorno;
    for (int i = 0; i < 2; ++i) {
        const qsizetype p = resto.indexOf(FDelimitador);
        if (p < 0) break;
        resto = resto.mid(p + FDelimitador.size());
    }
    falha(u' ' + resto);
}

// The fields of a reply; one without the delimiter is refused.
QStringList TSAT::camposRetorno(const QString& retorno) const {
    // Without this check split would return the whole reply as field 1, and it would be taken for
    // a protocol or a key.
    if (!retorno.contains(FDelimitador)) falha(kMsgDelimitadorRetorno);
    return retorno.split(FDelimitador);
}

// Order of the fields: protocol, key, status, description. The description takes the whole rest,
// so a delimiter inside it does not cut it short.
void TSAT::LerRetornoEnvio(const QString& retorno) {
    const QStringList c = camposRetorno(retorno);
    FProtocolo = campo(c, 1);
    FChave = campo(c, 2);
    FStat = campo(c, 3);
    FDescricao = restoApos(retorno, FDelimitador, 3);
}

// This reply has no key, so the status is field 2 and FChave keeps its earlier value.
void TSAT::LerRetornoCancelamento(const QString& retorno) {
    const QStringList c = camposRetorno(retorno);
    FProtocolo = campo(c, 1);
    FStat = campo(c, 2);
    FDescricao = restoApos(retorno, FDelimitador, 2);
}

// Uses fields 1, 3, 5, 6, 7 and 10; a field missing at the end reads as empty. The values replace
// those left by LerRetornoEnvio, except the protocol.
void TSAT::LerRetornoConsulta(const QString& retorno) {
    const QStringList c = camposRetorno(retorno);
    FChave = campo(c, 1);
    FStat = campo(c, 3);
    // "yyyy-mm-dd" kept as "dd/mm/yyyy".
    const QString data = QString(campo(c, 5)).remove(u'-');
    // With the dashes gone the year is at 0, the month at 4 and the day at 6. AtualizarCupom reads
    // the result back as dd/MM/yyyy, so the two formats must change together.
    FDataEmissao = data.mid(6, 2) + u'/' + data.mid(4, 2) + u'/' + data.left(4);
    FHoraEmissao = campo(c, 6);
    FNumeroCupomConsulta = campo(c, 7);
    FNumeroCupom = FNumeroCupomConsulta;
    FDescricao = campo(c, 10);
}

// ---- Coupon writes -------------------------------------------------------------

void TSAT::AtualizarCupom(const QString& situacao) {
    // An empty situation matches no row: nothing to write.
    if (situacao.isEmpty()) return;
    // Stays null unless the situation is "A", so a cancellation passes no authorization time to
    // the update.
    QVariant dataAutorizacao;
    if (situacao == u"A") {
        // The reply's date and time read strictly: a wrong one is never written.
        const QDate d = QDate::fromString(FDataEmissao, QStringLiteral("dd/MM/yyyy"));
        const QString h = FHoraEmissao.trimmed();
        // Accepts the time with or without colons: "14:05:09" and "140509" give the same value. If
        // neither form fits, nothing is written and the reply's own text goes into the error.
        QTime t = QTime::fromString(h, QStringLiteral("HH:mm:ss"));
        if (!t.isValid()) t = QTime::fromString(h, QStringLiteral("HHmmss"));
        if (!d.isValid() || !t.isValid())
            falha(QString::fromUtf8("Falha ao atualizar o cupom! ") + u'\'' + FDataEmissao + u' ' + FHoraEmissao +
                  QString::fromUtf8("' não é uma data e hora válida"));
        dataAutorizacao = QDateTime(d, t);
    }
    try {
        // Key, number and date come from the last reply read, so LerRetornoConsulta has to run
        // before this; the series comes from the parameters.
        F_SAT->pdv.execute(QString::fromUtf8(sat_sql::kAtualizarCupom),
                           {{"situacao", situacao},
                            {"chave_acesso", FChave},
                            {"numero_documento", FNumeroCupomConsulta},
                            {"serie_nfe", FSerie},
                            {"data_autorizacao", dataAutorizacao},
                            {"id_cupom", chaveBanco(idCupom_)}});
    } catch (const std::exception& e) {
        falha(QString::fromUtf8("Falha ao atualizar o cupom! ") + texto(e));
    }
}

void TSAT::AtualizarTX2(const QString& tx2) {
    try {
        F_SAT->pdv.execute(QString::fromUtf8(sat_sql::kAtualizarTX2), {{"TXT2", tx2}, {"ID_CUPOM", chaveBanco(idCupom_)}});
    } catch (const std::exception& e) {
        falha(QStringLiteral("Erro ao atualizar o TX2!\r") + texto(e));
    }
}

// ---- Operations --------------------------------------------------------------

void TSAT::GerarTX2Sat(int, TNFCe& rCFe, const QVariantMap& q_Parametros, edoc::pdv::FitaCupom*) {
    // Builds the lines in the order header, items, payments, printer, SALVAR. They are collected
    // apart and reach rCFe.NFCe at the end, so a failing query leaves it as it was.
    try {
        QStringList arquivo;
        arquivo << QStringLiteral("Formato=tx2") << QStringLiteral("IdIntegracao=") + FIdCupom << QStringLiteral("INCLUIR");
        const QVariant id = chaveBanco(rCFe.id_NFCe);
        // Opens one of the tag queries, already executed and bound to the coupon's id.
        auto abre = [&](const char* sql) {
            auto st = F_SAT->pdv.prepare(QString::fromUtf8(sql));
            st->bind(QStringLiteral("P_ID_CUPOM"), id);
            st->execute();
            return st;
        };
        {
            auto Q_TagsSAT = abre(sat_sql::kTagsSat);
            // Only the first row is used, as there is one header; without a row no header tags are
            // written.
            if (Q_TagsSAT->next()) TF_SAT::GerarTags(arquivo, *Q_TagsSAT);
        }
        auto Q_TagsSatItem = abre(sat_sql::kTagsSatItem);
        // Each row needs its own INCLUIRITEM and SALVARITEM pair, which marks where one item ends
        // and the next begins; the payments below follow the same pattern.
        while (Q_TagsSatItem->next()) {
            arquivo << QStringLiteral("INCLUIRITEM");
            TF_SAT::GerarTags(arquivo, *Q_TagsSatItem);
            arquivo << QStringLiteral("SALVARITEM");
        }
        auto Q_TagsRecebCupom = abre(sat_sql::kTagsRecebCupom);
        while (Q_TagsRecebCupom->next()) {
            arquivo << QStringLiteral("INCLUIRPARTE=PAGAMENTO");
            TF_SAT::GerarTags(arquivo, *Q_TagsRecebCupom);
            arquivo << QStringLiteral("SALVARPARTE=PAGAMENTO");
        }
        const QString impressora = q_Parametros.value(QStringLiteral("NFCE_IMPRESSORA")).toString();
        // The printer is named only when the form of printing is "E" and one is set.
        if (q_Parametros.value(QStringLiteral("FORMA_IMPRESSAO")).toString() == u"E" && !impressora.isEmpty())
            arquivo << QStringLiteral("Impressora=") + impressora;
        arquivo << QStringLiteral("SALVAR");
        rCFe.NFCe = arquivo;
    } catch (const std::exception& e) {
        falha(texto(e));
    }
}

TRetornoManager TSAT::enviarCFESat(int vExisteCST900, TNFCe& rCFe, const QVariantMap& q_Parametros,
                                   edoc::pdv::FitaCupom* mmFita) {
    try {
        GerarTX2Sat(vExisteCST900, rCFe, q_Parametros, mmFita);
        const QString tx2 = rCFe.NFCe.join(QStringLiteral("\r\n"));
        QString retorno;
        try {
            // The text goes encoded as a whole, so its line breaks and signs travel inside one
            // body value.
            retorno = cliente().post(kEnviaSat, {CodificaURL(tx2)});
        } catch (...) {
            // The text is kept even when the SAT never answered.
            AtualizarTX2(tx2);
            throw;
        }
        // Stored before the reply is examined, so a coupon the SAT refuses keeps the text that was
        // sent.
        AtualizarTX2(tx2);
        VerificarExcecao(retorno);
        // Tested apart so that a missing answer gets its own message; the legibility test and the
        // reading of fields then have something to work on.
        if (retorno.isEmpty()) falha(QString::fromUtf8("Problema ao Enviar CFe ao SAT: O retorno não foi preenchido pelo SAT"));
        exigeLegivel(retorno, QString::fromUtf8("Problema ao Enviar CFe ao SAT: "), QStringLiteral("ao envio do CF-e"),
                     kEnviaSat, QStringLiteral(" Nada foi registrado como enviado."));
        LerRetornoEnvio(retorno);
        // 06000 is the status that ConsultarCFeSAT turns into "A". With another status neither the
        // query nor the printing takes place, and the raw reply goes into the message.
        if (FStat != u"06000") falha(QString::fromUtf8("Problema ao Enviar CFe ao SAT: ") + retorno);
        // The query fetches number, date and time, which the sending reply does not carry, and
        // stores the state. Printing comes after it, so an error of ImprimirCFE reaches the caller
        // with the coupon already updated.
        const TRetornoManager r = ConsultarCFeSAT();
        ImprimirCFE(FChave);
        return r;
    } catch (const std::exception& e) {
        falha(QString::fromUtf8("Ocorreu um erro ao enviar o CF-e ao SAT. Segue abaixo o erro retornado.\r") + texto(e));
    }
}

// Asks by the coupon's id, not by the key, so it also works when no key is known yet. The result
// given is filled in and returned; a status other than 06000 or 07000 leaves its situation as it
// came.
TRetornoManager TSAT::ConsultarCFeSAT(TRetornoManager resultado) {
    const QString retorno =
        cliente().get(kConsultaSat + QStringLiteral("?consulta=sat&filtro=idintegracao=") + CodificaURL(FIdCupom));
    if (retorno.isEmpty())
        falha(QString::fromUtf8("Problema ao Consultar CFe no SAT: O retorno não foi preenchido pelo SAT"));
    exigeLegivel(retorno, QString::fromUtf8("Problema ao Consultar CFe no SAT: "), QStringLiteral("à consulta do CF-e"),
                 kConsultaSat, QString::fromUtf8(" A situação do cupom não foi alterada."));
    // Has its own exception type because ReenviarCFe takes it as leave to send. It is tested
    // before the fields are read, as this text is not a coupon's reply.
    if (retorno.contains(QLatin1String("Nenhum registro foi encontrado"), Qt::CaseInsensitive))
        throw TRegistroNaoEncontrado(QString::fromUtf8("O Cupom Consultado não foi encontrado no SAT."));
    VerificarExcecao(retorno);
    LerRetornoConsulta(retorno);
    resultado.numero_documento = FNumeroCupomConsulta;
    resultado.chaveAcesso = FChave;
    if (FStat == u"06000") {
        resultado.situacao = QStringLiteral("A");
        resultado.codigoRetorno = QStringLiteral("100");
        resultado.descricaoRetorno = QStringLiteral("Autorizado o uso da CFe pelo SAT.");
    } else if (FStat == u"07000") {
        resultado.situacao = QStringLiteral("C");
        resultado.codigoRetorno = QStringLiteral("101");
        resultado.descricaoRetorno = QStringLiteral("Cancelamento Homologado pelo SAT.");
    }
    // Writes "A" or "C" to the coupon; with an empty situation AtualizarCupom returns at once.
    AtualizarCupom(resultado.situacao);
    return resultado;
}

// Does not write to the coupon itself: it only reports, and CancelarCFe hands that on as the
// confirmation.
TRetornoManager TSAT::CancelarCFESAT(const QString& Chave_Acesso, const QString&, TRetornoManager resultado) {
    const QString retorno = cliente().post(kCancelaSat, {CodificaURL(QStringLiteral("chavenota=") + Chave_Acesso)});
    exigeLegivel(retorno, QString::fromUtf8("Problema ao Cancelar CFe pelo SAT: "), QStringLiteral("ao cancelamento do CF-e"),
                 kCancelaSat, QStringLiteral(" Nada foi registrado como cancelado."));
    VerificarExcecao(retorno);
    LerRetornoCancelamento(retorno);
    // 07000 means cancelled, as in the query.
    if (FStat == u"07000") {
        resultado.situacao = QStringLiteral("C");
        resultado.descricaoRetorno = FDescricao;
    } else {
        // Cleared so that a situation already in the result passed in cannot be read as a
        // cancellation; the status goes before the SAT's description.
        resultado.situacao.clear();
        resultado.descricaoRetorno = QStringLiteral("\r Problema ao Cancelar CFe pelo SAT. \r") + FStat +
                                     QStringLiteral(": ") + FDescricao;
    }
    return resultado;
}

// Prints in one of two ways. With "E" the manager prints one copy and its reply is returned;
// otherwise the PDF's address is requested, the file downloaded and sent to the local printer, and
// the address returned.
QString TSAT::ImprimirCFE(const QString& chaveAcesso) {
    try {
        edoc::manager::ClienteManager& http = cliente();
        const QString chave = CodificaURL(chaveAcesso);
        if (FFormaImpressao == u"E")
            return http.get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave +
                            QStringLiteral("&Url=0&ModoImpressao=impressora") +
                            (FNomeImpressora.isEmpty() ? QString() : QStringLiteral("&Impressora=") + CodificaURL(FNomeImpressora)) +
                            QStringLiteral("&quantidade=1"));
        // The file is named after the key: only a key of 44 digits names one.
        static const QRegularExpression kChave(QStringLiteral("^[0-9]{44}$"));
        if (!kChave.match(chaveAcesso).hasMatch())
            falha(QString::fromUtf8("Chave de acesso inválida para o PDF: \"") + chaveAcesso.left(60) + u'"');
        const QString endereco = http.get(QStringLiteral("/ManagerAPIWeb/nfce/imprime?ChaveNota=") + chave +
                                          QStringLiteral("&Url=1&ModoImpressao=PDF"));
        // The reply is expected to be an address but may carry an exception's text, which gets its
        // own message here before the address is tested.
        VerificarExcecao(endereco);
        // Downloaded only from the manager's own scheme, host and port.
        const QUrl url(endereco.trimmed(), QUrl::StrictMode);
        const QUrl base(http.ServerURL());
        // Both addresses get their default port filled in, so one that leaves the port out still
        // matches. An address carrying a user name or password is refused.
        if (!url.isValid() || !url.userInfo().isEmpty() ||
            url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0 ||
            url.host().compare(base.host(), Qt::CaseInsensitive) != 0 || portaDe(url) != portaDe(base))
            falha(QString::fromUtf8("Endereço do PDF recusado (não é do SAT): ") + endereco.trimmed().left(200));
        // Only path and query go on, still encoded, so an escaped sign in a file name is not
        // decoded on the way.
        QString caminho = url.path(QUrl::FullyEncoded);
        if (url.hasQuery()) caminho += u'?' + url.query(QUrl::FullyEncoded);
        const QByteArray pdf = http.getBruto(caminho);
        // Looks at the first bytes, since an error page would otherwise be saved and printed as a
        // document.
        if (!pdf.startsWith("%PDF-")) falha(QString::fromUtf8("O SAT não devolveu um PDF em ") + endereco.trimmed().left(200));
        const QString pasta = edoc::GetNomeDiretorioTemp();
        if (pasta.isEmpty()) falha(QString::fromUtf8("A pasta temporária dos documentos não está disponível"));
        const QString arquivo = pasta + chaveAcesso + QStringLiteral(".pdf");
        // QSaveFile puts the file under its final name only at commit, so a failed or short write
        // leaves no partial PDF there.
        QSaveFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size() || !f.commit())
            falha(QString::fromUtf8("Não foi possível gravar ") + arquivo);
        // lp copies the file into its queue before it returns: then it goes.
        struct Remove {
            // Runs on return and on an exception alike, so the coupon's PDF does not stay in the
            // temporary folder when printing fails.
            QString a;
            ~Remove() { QFile::remove(a); }
        } remove{arquivo};
        modelos::Impressora(modelos::configuracao(F_SAT->dbPath)).envia({arquivo}, QString(), 1, QString());
        return endereco;
    } catch (const std::exception& e) {
        falha(texto(e));
    }
}
