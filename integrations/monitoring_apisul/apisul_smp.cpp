/*
 * Sends a shipment (romaneio) to the risk-management service as an SMP, looks its status up and
 * cancels it, as the monitoring route registered under the letter 'A'. Each action reads the
 * registry row and the token, builds a contract object, calls the service and writes the outcome
 * to the screen and the integration log. The link between the two sides is the text "number/year"
 * in ROMANEIO.ID_INTEGRACAO_APISUL: a send stores it, ValidaStatusRomaneio splits it for the three
 * actions, and a confirmed cancellation clears it. The frame passed to each function carries the
 * session, the shipment's key and the error flag vErro.
 */
#include "integrations/monitoring_apisul/apisul_smp.h"

#include "integrations/conexao.h"

#include <hostdb/hostdb.h>
#include <ui/guard.h>

#include <QDate>

#include <stdexcept>

namespace integracao::apisul {

namespace {

using integracao::monitoramento::kPreto;
using integracao::monitoramento::kVerde;
using integracao::monitoramento::kVermelho;
using integracao::monitoramento::RegistroIntegracao;

// Blue marks lines that are neither success nor failure: the service's warnings, and the notice
// that a shipment has no SMP to look up or cancel.
const QColor kAzul{0, 0, 255};

// Decodes as UTF-8 so that the accented letters in the Portuguese literals survive.
QString u8(const char* s) { return QString::fromUtf8(s); }

// toStdString yields UTF-8 and the handlers below read what() with fromUtf8, so accents in a
// message come through the exception unchanged.
[[noreturn]] void erro(const QString& m) { throw std::runtime_error(m.toStdString()); }

// Both the key of the registry lookup and the resource name logged when the registry row has none.
const QString kRecurso = QStringLiteral("SMP");

// The registry row of the "SMP" resource, as the authentication left it.
RegistroIntegracao registro(FrameMonitoramentoViagens& f, double AIdAPI) {
    return f.ParametrosIntegracao(AIdAPI, kRecurso);
}

// The integration token: the registry's, stored encrypted, a whole number.
int token(FrameMonitoramentoViagens& f, const RegistroIntegracao& r, double AIdAPI) {
    // Trimmed first, so blanks around the stored digits do no harm. Empty text, letters or a
    // number beyond the range of int clear `ok` and raise before any call is made.
    const QString claro = f.decifra(r.token, AIdAPI).trimmed();
    bool ok = false;
    const int t = claro.toInt(&ok);
    if (!ok)
        erro(u8("O token de integração da API %1 não é um número inteiro: verifique o cadastro da API no Console de "
                "Integração.")
                 .arg(AIdAPI, 0, 'f', 0));
    return t;
}

// Builds a new client for one call. The row's `recurso` is the service address, and an empty one
// raises, so callers do this inside their try block, where the failure is logged. The time and
// reply-size limits are read from the settings at the session's path each time, and must be set
// before an operation is called.
std::unique_ptr<ISMP> servico(FrameMonitoramentoViagens& f, const RegistroIntegracao& r) {
    auto s = obterServicoSMP(false, r.recurso);
    s->timeoutMs = limiteIntegracaoMs(f.sessao().path());
    s->maxReplyBytes = limiteRespostaBytes(f.sessao().path());
    return s;
}

// Writes one entry to the integration log, keyed by the shipment. A row without a resource name
// falls back to "SMP" and one with id 0 to the frame's current API id, so an entry can be written
// even from an empty RegistroIntegracao. The actions pass 200 for success, 400 for a refusal by
// the service and 500 for an exception in a send or a lookup.
void log(FrameMonitoramentoViagens& f, const RegistroIntegracao& r, const char* identificador, const QString& retorno,
         const QString& envio, int status) {
    f.GravaLogIntegracao(r.nomeRecurso.isEmpty() ? kRecurso : r.nomeRecurso, 0, u8(identificador), retorno, envio,
                         f.chave(), status, r.idApi ? r.idApi : f.vIdApi);
}

// "Código: " lines of a list of messages; `separador` between the code and the text.
void mensagens(FrameMonitoramentoViagens& f, const Objeto& retorno, const char* lista, const char* separador,
               const QColor& cor) {
    // A list the answer did not carry comes back as a null pointer and shows nothing. With the
    // separator " - Mensagem: ", code 12 and text "X" give "Código: 12 - Mensagem: X".
    if (const QList<Objeto>* l = retorno.listaDefinida(u8(lista)))
        for (const Objeto& m : *l)
            f.exibirLog(u8("Código: ") + m.valor(u8("Codigo")).toString() + u8(separador) +
                            m.valor(u8("Mensagem")).toString(),
                        cor);
}

// An unset or nil flag is a Null variant, which toBool reads as false: an answer that does not say
// it succeeded counts as refused.
bool transacaoOk(const Objeto& retorno) { return retorno.valor(u8("TransacaoOk")).toBool(); }

// Keeps a database Null as Null, so that the field is sent as nil instead of as an empty text;
// other values go as text whatever the column's type.
QVariant textoOuNulo(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toString()); }

// A reference part as the service's number.
int parte(const QVariant& v, const char* nome) {
    // Null or empty text fails the conversion as well, so a reference with one part missing raises
    // here and is not sent as 0. " 1234 " gives 1234; "2024/1" raises.
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok) erro(u8("Referência SMP inválida: ") + u8(nome) + u8(" \"") + v.toString() + u8("\" não é um número."));
    return n;
}

}  // namespace

// ---------------------------------------------------------------- the route

namespace {

// Stateless adapter from the monitoring screen's route interface to the three functions below;
// what they need travels in the frame and the API id. Their result and exceptions pass through
// unchanged.
class RotaApisul final : public integracao::monitoramento::RotaMonitoramento {
public:
    bool Envia(FrameMonitoramentoViagens& f, double AIdAPI) override { return btnApisulEnviaClick(f, AIdAPI); }
    bool Resolve(FrameMonitoramentoViagens& f, double AIdAPI) override { return btnApisulBuscaClick(f, AIdAPI); }
    bool Cancela(FrameMonitoramentoViagens& f, double AIdAPI) override { return btnApisulCancelaClick(f, AIdAPI); }
};

}  // namespace

// Returns a new route on each call, owned by the caller.
std::unique_ptr<integracao::monitoramento::RotaMonitoramento> criaRotaApisul() {
    return std::make_unique<RotaApisul>();
}

// Registers the factory itself, not a route object. It has to run before the monitoring screen
// looks for a route under 'A'.
void instala() { integracao::monitoramento::registraRota(QChar('A'), criaRotaApisul); }

// Reads the stored reference afresh from the database and splits it at the first slash:
// "1234/2024" gives number 1234 and year 2024. With nothing stored, neither part is set.
ReferenciaSMP ValidaStatusRomaneio(FrameMonitoramentoViagens& f) {
    const QVariant id = f.sessao().scalar(
        QStringLiteral("SELECT ID_INTEGRACAO_APISUL FROM KARVO_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :r"),
        {{"r", f.vSequencialRomaneio}});
    ReferenciaSMP ref;
    const QString texto = id.toString();
    if (id.isNull() || texto.isEmpty()) return ref;
    const qsizetype barra = texto.indexOf(u'/');
    if (barra < 0) {
        // Text without a slash goes to the year alone. A send, which tests the year, then refuses
        // because the shipment is taken, while lookup and cancellation, which test the number,
        // find no SMP to work on.
        ref.AnoSMP = texto;
        return ref;
    }
    // As the database reads them, an empty part is Null.
    const QString numero = texto.left(barra), ano = texto.mid(barra + 1);
    if (!numero.isEmpty()) ref.NumeroSMP = numero;
    if (!ano.isEmpty()) ref.AnoSMP = ano;
    return ref;
}

// ---------------------------------------------------------------- the SMP

Objeto montaSMP(FrameMonitoramentoViagens& f) {
    // Builds the request from four queries, one per block, so each cursor is gone before the next
    // opens. Columns are read by position: a change to a SELECT list must be matched in the
    // value() indexes under it. Only the header is compulsory; a shipment without vehicle, driver
    // or deliveries still yields an SMP.
    hostdb::Session& s = f.sessao();
    // Each query must name both :e (company) and :r (shipment), as they are bound without looking
    // at the SQL.
    const auto abre = [&](const QString& sql) {
        auto q = s.prepare(sql);
        q->bind(QStringLiteral("e"), f.vCodigoEmpresa);
        q->bind(QStringLiteral("r"), f.vSequencialRomaneio);
        q->execute();
        return q;
    };

    Objeto smp(u8("SMPModeloIntegracao"));
    {
        auto q = abre(QStringLiteral(
            "SELECT /*Q_RomaneioApisul*/ R.DATA_SAIDA, E.CGC CNPJ_EMPRESA, T.CNPJ TRANSPORTADORA_CNPJ, R.OBSERVACOES "
            "  FROM KARVO_VEN.ROMANEIO R "
            "  JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
            "  JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
            " WHERE R.CODIGO_EMPRESA = :e AND R.SEQUENCIAL_ROMANEIO = :r"));
        // The carrier and the company are inner joins, so a shipment without a carrier gives no
        // row, just like one that does not exist; hence the two causes in one message.
        if (!q->next())
            erro(u8("Romaneio %1 da empresa %2 não encontrado ou sem transportadora informada.")
                     .arg(f.chave())
                     .arg(f.vCodigoEmpresa));
        // toDate drops the time of day. A Null date becomes an invalid QDate and is stopped here,
        // before it can be formatted into the text below.
        const QDate saida = q->value(0).toDate();
        if (!saida.isValid()) erro(u8("Romaneio %1 sem data de saída informada.").arg(f.chave()));
        // Midnight of the departure day at the fixed offset of minus three hours.
        smp.define(u8("DataInicioViagem"), saida.toString(QStringLiteral("yyyy-MM-dd")) + u8("T00:00:00.000-03:00"));
        smp.define(u8("IdTipoOperacao"), 2);
        smp.define(u8("CNPJEmbarcador"), textoOuNulo(q->value(1)));
        smp.define(u8("CNPJTransportadora"), textoOuNulo(q->value(2)));
        smp.define(u8("Observacao"), textoOuNulo(q->value(3)));
    }
    {
        auto q = abre(QStringLiteral(
            "SELECT /*Q_VeiculoApisul*/ REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '') PLACA, R.UF_PLACA, "
            "       EQ.CODIGO_TIPO, TF.DESCRICAO TIPOFROTA, T.CNPJ TRANSPORTADORA_CNPJ "
            "  FROM KARVO_VEN.ROMANEIO R "
            "  JOIN KARVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
            "  LEFT JOIN KARVO_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO "
            "  LEFT JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
            " WHERE R.CODIGO_EMPRESA = :e AND R.SEQUENCIAL_ROMANEIO = :r AND R.CODIGO_VEICULO IS NOT NULL"));
        // Asking for a list sets it, so `lista` is called only once a row is there; with no
        // vehicle the element is left out of the request instead of being sent empty. The returned
        // reference stays inside this block because a later `lista` call on `smp` may add to the
        // same hash and move its entries.
        if (q->next()) {
            QList<Objeto>& veiculos = smp.lista(u8("Veiculos"));
            do {
                Objeto v(u8("VeiculoModeloIntegracao"));
                // The carrier and the fleet type come from left joins: when either is missing the
                // vehicle is still sent, with that field nil.
                v.define(u8("EmitenteCNPJ"), textoOuNulo(q->value(4)));
                v.define(u8("IdTipoClassificacao"), 1);
                v.define(u8("TipoVeiculo"), textoOuNulo(q->value(3)));
                v.define(u8("IdPerfil"), 1);
                v.define(u8("IdTipoFaturamento"), 2);
                // The query has already removed blanks and hyphens: "ABC-1234" is sent as
                // "ABC1234".
                v.define(u8("Placa"), textoOuNulo(q->value(0)));
                v.define(u8("Autonomo"), true);
                veiculos.append(v);
            } while (q->next());
        }
    }
    {
        auto q = abre(QStringLiteral(
            "SELECT /*Q_MotoristaApisul*/ EN.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_CNPJ_MOTO, "
            "       CASE WHEN EN.TIPO_ENTIDADE = 'J' THEN 2 ELSE 1 END TIPOMOTORISTA "
            "  FROM KARVO_VEN.ROMANEIO R "
            "  JOIN KARVO_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA "
            "  JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE "
            " WHERE R.CODIGO_EMPRESA = :e AND R.SEQUENCIAL_ROMANEIO = :r"));
        // The joins to employee and entity are inner ones, so a shipment without a driver gives no
        // row and the list stays unset.
        if (q->next()) {
            QList<Objeto>& motoristas = smp.lista(u8("Motoristas"));
            do {
                Objeto m(u8("MotoristaModeloIntegracao"));
                m.define(u8("Nome"), textoOuNulo(q->value(0)));
                m.define(u8("IdTipoMotorista"), 1);
                m.define(u8("NumeroDocumento"), textoOuNulo(q->value(1)));
                // 2 for an entity of type 'J', 1 for others, Null included, since the CASE falls
                // to its ELSE.
                m.define(u8("IdTipoDocumento"), q->value(2).toInt());
                motoristas.append(m);
            } while (q->next());
        }
    }
    {
        // One row per order (its delivery client, its place or else the
        // client's address, its own billed value), then one per client and
        // address. ENDERECO holds the number already: "address,number",
        // the address cut so that the two stay within 50 characters.
        auto q = abre(QStringLiteral(
            "SELECT /*Q_LocalEntregaApisul*/ CODIGO_CLIENTE, NOME_FANTASIA, "
            "       CASE WHEN LENGTH(ENDERECO_LOCAL) + LENGTH(NUMERO_LOCAL) > 50 "
            "            THEN SUBSTR(ENDERECO_LOCAL, 1, 49 - LENGTH(NUMERO_LOCAL)) ELSE ENDERECO_LOCAL END || ',' || "
            "            NUMERO_LOCAL ENDERECO, "
            "       NUMERO_LOCAL NUMERO, MUNICIPIO, BAIRRO, ESTADO, CEP, LATITUDE, LONGITUDE, CNPJ, CODIGO_MUNICIPIO_IBGE, "
            "       'DEMAIS PERCURSOS' PROJETO, 'DIVERSOS' TIPO_CARGA, SUM(VALOR) VALOR "
            "  FROM (SELECT CL.CODIGO_CLIENTE, P.ORDEM_CARREGAMENTO, "
            "               SUBSTR(REPLACE(REPLACE(REPLACE(CL.NOME_FANTAZIA, 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O'), 1, 30) "
            "                 NOME_FANTASIA, "
            "               TRIM(REPLACE(REPLACE(REPLACE(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL "
            "                    THEN CL.ENDERECO ELSE LE.ENDERECO END, 'Ç', 'C'), 'Ã', 'A'), 'Õ', 'O')) ENDERECO_LOCAL, "
            "               TRIM(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.NUMERO ELSE LE.NUMERO END) "
            "                 NUMERO_LOCAL, "
            "               SUBSTR(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CIDADE ELSE LE.CIDADE END, "
            "                      1, 30) MUNICIPIO, "
            "               SUBSTR(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.BAIRRO ELSE LE.BAIRRO END, "
            "                      1, 30) BAIRRO, "
            "               UPPER(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.UF ELSE LE.UF END) ESTADO, "
            "               REPLACE(REPLACE(REPLACE(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.CEP "
            "                    ELSE LE.CEP END, '-', ''), '.', ''), ' ', '') CEP, "
            "               SUBSTR(TO_CHAR(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LATITUDE "
            "                    ELSE LE.LATITUDE END), 1, 10) LATITUDE, "
            "               SUBSTR(TO_CHAR(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.LONGITUDE "
            "                    ELSE LE.LONGITUDE END), 1, 10) LONGITUDE, "
            "               SUBSTR(REPLACE(REPLACE(REPLACE(CL.CGC, '.', ''), '/', ''), '-', ''), 1, 14) CNPJ, "
            "               CI.CODIGO_MUNICIPIO_IBGE, "
            "               (SELECT NVL(SUM(V.VALOR_TOTAL_CONTABIL), 0) FROM KARVO_VEN.V_RELACAO_FATURAMENTO V "
            "                 WHERE V.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) VALOR "
            "          FROM KARVO_VEN.PEDIDO P "
            "          JOIN KARVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NVL(P.CODIGO_CLIENTE_REMESSA, P.CODIGO_CLIENTE) "
            "          LEFT JOIN KARVO_FIN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = P.SEQUENCIAL_LOCAL_ENTREGA "
            "          LEFT JOIN KARVO_FIN.TIPO_CADASTRO TC ON TC.ID_TIPO_CADASTRO = CL.ID_TIPO_CADASTRO "
            "          LEFT JOIN KARVO_FIN.CIDADE CI ON CI.CODIGO_CIDADE = CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL "
            "               THEN CL.CODIGO_CIDADE ELSE LE.CODIGO_CIDADE END "
            "         WHERE P.CODIGO_EMPRESA = :e AND P.SEQUENCIAL_ROMANEIO = :r "
            "           AND NVL(UPPER(CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN CL.UF ELSE LE.UF END), ' ') "
            "               <> 'EX') "
            " GROUP BY CODIGO_CLIENTE, NOME_FANTASIA, ENDERECO_LOCAL, NUMERO_LOCAL, MUNICIPIO, BAIRRO, ESTADO, CEP, LATITUDE, "
            "          LONGITUDE, CNPJ, CODIGO_MUNICIPIO_IBGE "
            " ORDER BY MIN(ORDEM_CARREGAMENTO), CODIGO_CLIENTE, ENDERECO_LOCAL"));
        // Two orders of 100.10 and 50.05 for one client and address come out as a single point
        // worth 150.15; an order with nothing billed adds 0. When an order has a delivery place,
        // its address fields come from that place even where Null, never mixed with the client's.
        // Orders for state 'EX' are left out, and the NVL in that test keeps those with no state,
        // as comparing Null would drop them. Points follow the lowest loading order in each group.
        if (q->next()) {
            QList<Objeto>& pontos = smp.lista(u8("Pontos"));
            do {
                Objeto p(u8("SMPPontoModeloIntegracao"));
                // Fixed notation without decimals: the plain text of a large double could turn
                // into exponent form.
                p.define(u8("Identificador"), QString::number(q->value(0).toDouble(), 'f', 0));
                p.define(u8("Endereco"), textoOuNulo(q->value(2)));
                p.define(u8("Cidade"), textoOuNulo(q->value(4)));
                p.define(u8("Estado"), textoOuNulo(q->value(6)));
                p.define(u8("Pais"), u8("BR"));
                p.define(u8("CEP"), textoOuNulo(q->value(7)));
                p.define(u8("TempoPermanencia"), 1);
                p.define(u8("IdTipoPontoSMP"), 2);
                Objeto carga(u8("SMPPontoCargaModeloIntegracao"));
                carga.define(u8("Projeto"), textoOuNulo(q->value(12)));
                carga.define(u8("TipoCarga"), textoOuNulo(q->value(13)));
                // Money: the cents of the billed notes, as the database sums them.
                carga.define(u8("ValorCarga"), QString::number(q->value(14).toDouble(), 'f', 2));
                // Each point carries exactly one cargo. It goes in before the point is appended,
                // because append stores a copy and later changes to `p` would not reach the
                // request.
                p.lista(u8("Cargas")).append(carga);
                pontos.append(p);
            } while (q->next());
        }
    }
    return smp;
}

// ---------------------------------------------------------------- the buttons

bool btnApisulEnviaClick(FrameMonitoramentoViagens& f, double AIdAPI) {
    // Checked before anything is built or sent, so a shipment that already has its reference is
    // not submitted twice. This early check does not cover two sessions sending at once; the
    // condition on the updates below does.
    const ReferenciaSMP ref = ValidaStatusRomaneio(f);
    if (!ref.AnoSMP.isNull()) {
        f.exibirLog(u8("Romaneio já possui SMP"), kVerde);
        return false;
    }
    // Declared outside the try block so that the outer handler can still log with it.
    RegistroIntegracao r;
    try {
        // Clears the request text first, so that a failure before the exchange is not logged with
        // the request of an earlier send.
        f.defineRequest(QString());
        f.exibirLog(u8("Enviando Romaneio:") + f.chave(), kPreto);
        r = registro(f, AIdAPI);
        // Token and payload are prepared before the service is contacted: a bad token or a missing
        // departure date ends the send with nothing transmitted.
        const int t = token(f, r, AIdAPI);
        const Objeto smp = montaSMP(f);

        Objeto retorno(u8("RetornoInsereSMP"));
        try {
            auto servicoSMP = servico(f, r);
            // The hook runs before the exchange, so the request, with its token masked, is
            // available to the log even when the call fails. It captures the frame by reference,
            // which holds because the service object lives only inside this try block.
            servicoSMP->OnBeforeExecute = [&f](const QString& texto) { f.defineRequest(texto); };
            retorno = servicoSMP->InsereSMP(t, smp);
        } catch (const std::exception& e) {
            const QString m = u8("Erro: ") + QString::fromUtf8(e.what());
            f.exibirLog(m, kVermelho);
            log(f, r, "InsereSMP", m, f.mmRequest(), 500);
            // Leaves before the lines that store a reference: without an answer there is no SMP
            // number to link.
            throw EAbort();
        }

        // A refusal is an ordinary answer, not an exception: its messages are shown, vErro is set
        // and the shipment's row stays as it was, so it can be sent again.
        if (!transacaoOk(retorno)) {
            mensagens(f, retorno, "MensagensErro", " - Mensagem: ", kVermelho);
            log(f, r, "InsereSMP", f.memoRetorno(), f.mmRequest(), 400);
            f.vErro = true;
            return false;
        }
        const QVariant numero = retorno.valor(u8("NumeroSMP")), ano = retorno.valor(u8("AnoSMP"));
        // Both parts are required, since joining a Null would store half a reference such as
        // "1234/", which lookup and cancellation could not use.
        if (numero.isNull() || ano.isNull()) erro(u8("A resposta de InsereSMP não traz o número e o ano da SMP."));
        const QString referencia = numero.toString() + u'/' + ano.toString();
        // Each update on its own, and only while the shipment has no other
        // reference: a send of another session that stored its SMP first keeps it.
        const auto vincula = [&](const QString& sql, hostdb::Params p) {
            // `p` is a copy holding the statement's own parameters; the reference and the shipment
            // are added here for both forms of the update.
            p.push_back({"id", referencia});
            p.push_back({"r", f.vSequencialRomaneio});
            // No row updated means the condition did not hold. The SMP already exists at the
            // service by then, so the message gives its reference for someone to cancel it there.
            if (f.sessao().execute(sql, p) == 0)
                erro(u8("O romaneio %1 recebeu outra SMP enquanto esta era enviada: a SMP %2 não foi vinculada ao "
                        "romaneio e deve ser cancelada no serviço.")
                         .arg(f.chave(), referencia));
        };
        // The second half of the condition is needed when there are several success messages: the
        // first update turns Null into "1234/2024", and the next must still match the row that now
        // holds this same reference.
        const QString onde = QStringLiteral(
            " WHERE SEQUENCIAL_ROMANEIO = :r AND (ID_INTEGRACAO_APISUL IS NULL OR ID_INTEGRACAO_APISUL = :id)");
        // The pointer is null when the answer has no such list, so it is tested before isEmpty.
        const QList<Objeto>* sucesso = retorno.listaDefinida(u8("MensagensSucesso"));
        if (sucesso && !sucesso->isEmpty()) {
            // The last message's code stays.
            for (const Objeto& m : *sucesso) {
                const QString codigo = m.valor(u8("Codigo")).toString();
                f.exibirLog(u8("Código: ") + codigo + u8(" - ") + m.valor(u8("Mensagem")).toString(), kVerde);
                vincula(QStringLiteral("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = :s, "
                                       "ID_INTEGRACAO_APISUL = :id") + onde,
                        {{"s", codigo}});
            }
        } else {
            // Without a success message the reference is kept all the same.
            vincula(QStringLiteral("UPDATE KARVO_VEN.ROMANEIO SET ID_INTEGRACAO_APISUL = :id") + onde, {});
        }
        // Warnings are only shown; the send still counts as successful.
        mensagens(f, retorno, "MensagensAviso", " - ", kAzul);
        f.exibirLog(u8("SMP Inserido"), kVerde);
        log(f, r, "InsereSMP", f.memoRetorno(), f.mmRequest(), 200);
        return true;
    } catch (const std::exception& e) {
        // Catches what fails outside the exchange: registry, token, payload, an answer without its
        // reference, or a refused link. The caller gets false and vErro, not the exception.
        const QString m = u8("Erro: ") + QString::fromUtf8(e.what());
        f.exibirLog(m, kVermelho);
        // If the failure came before the registry row was obtained, it is read again so that the
        // log entry carries the proper resource name and API id.
        if (!r.encontrado) r = registro(f, AIdAPI);
        log(f, r, "InsereSMP", m, f.mmRequest(), 500);
        f.vErro = true;
        return false;
    }
}

bool btnApisulBuscaClick(FrameMonitoramentoViagens& f, double AIdAPI) {
    const ReferenciaSMP ref = ValidaStatusRomaneio(f);
    // Tests the number where a send tests the year, because the service is asked by number and
    // year together.
    if (ref.NumeroSMP.isNull()) {
        f.exibirLog(u8("Romaneio não possui SMP, necessita ser enviado"), kAzul);
        return false;
    }
    f.exibirLog(u8("Iniciando Busca Romaneio:") + f.chave(), kPreto);
    // Registry, token and both parts of the reference are read outside the try block: a failure in
    // them goes to the caller as it was raised.
    const RegistroIntegracao r = registro(f, AIdAPI);
    const int t = token(f, r, AIdAPI);
    Objeto busca(u8("BuscaSMPModeloIntegracao"));
    busca.define(u8("NumeroSMP"), parte(ref.NumeroSMP, "NumeroSMP"));
    busca.define(u8("AnoSMP"), parte(ref.AnoSMP, "AnoSMP"));
    Objeto retorno(u8("RetornoBuscaSMP"));
    try {
        // The service is a temporary that ends with this statement; the answer is held by value
        // and outlives it. No hook is set here, so the log entries of a lookup carry an empty
        // request.
        retorno = servico(f, r)->BuscaSMP(t, busca);
    } catch (const std::exception& e) {
        const QString m = u8("Erro: ") + QString::fromUtf8(e.what());
        f.exibirLog(m, kVermelho);
        log(f, r, "BuscaSMP", m, QString(), 500);
        f.vErro = true;
        throw EAbort();
    }
    if (transacaoOk(retorno)) {
        log(f, r, "BuscaSMP", f.memoRetorno(), QString(), 200);
        // An accepted answer may come without the SMP object; the line shown is then empty and the
        // lookup still succeeds. The status is only displayed, not stored.
        const Objeto* smp = retorno.objeto(u8("SMP"));
        f.exibirLog(smp ? smp->valor(u8("Status")).toString() : QString(), kVerde);
        return true;
    }
    mensagens(f, retorno, "MensagensErro", " - Mensagem: ", kVermelho);
    log(f, r, "BuscaSMP", f.memoRetorno(), QString(), 400);
    f.vErro = true;
    return false;
}

bool btnApisulCancelaClick(FrameMonitoramentoViagens& f, double AIdAPI) {
    // Unlike the lookup, this reads the registry and the token before the reference, so a bad
    // token raises even for a shipment that has no SMP.
    const RegistroIntegracao r = registro(f, AIdAPI);
    const int t = token(f, r, AIdAPI);
    const ReferenciaSMP ref = ValidaStatusRomaneio(f);
    if (ref.NumeroSMP.isNull()) {
        f.exibirLog(u8("Romaneio não possui SMP, necessita ser enviado"), kAzul);
        return false;
    }
    f.exibirLog(u8("Cancelando Romaneio:") + f.chave(), kPreto);
    Objeto cancela(u8("CancelaSMPModeloIntegracao"));
    cancela.define(u8("NumeroSMP"), parte(ref.NumeroSMP, "NumeroSMP"));
    cancela.define(u8("AnoSMP"), parte(ref.AnoSMP, "AnoSMP"));
    Objeto retorno(u8("RetornoCancelaSMP"));
    try {
        retorno = servico(f, r)->CancelaSMP(t, cancela);
    } catch (const std::exception& e) {
        const QString m = u8("Erro: ") + QString::fromUtf8(e.what());
        f.exibirLog(m, kVermelho);
        log(f, r, "CancelamentoSMP", m, QString(), 400);
        // Set before the abort, so the frame already shows the error when the exception reaches
        // the caller. The stored reference is untouched, and the cancellation can be tried again.
        f.vErro = true;
        throw EAbort();
    }
    if (!transacaoOk(retorno)) {
        mensagens(f, retorno, "MensagensErro", " - Mensagem: ", kVermelho);
        log(f, r, "CancelamentoSMP", f.memoRetorno(), QString(), 400);
        f.vErro = true;
        return false;
    }
    // A successful transaction alone is not enough: the service must also say that the SMP is
    // cancelled. When the flag is false, unset or nil, the reference is kept, as it is the only
    // link to an SMP that may still be active.
    if (!retorno.valor(u8("SMPCancelada")).toBool()) return false;
    // Runs only after the confirmation. Setting the reference to Null makes ValidaStatusRomaneio
    // return no parts, which lets the shipment be sent again as a new SMP.
    f.sessao().execute(QStringLiteral("UPDATE KARVO_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '0', "
                                      "ID_INTEGRACAO_APISUL = NULL WHERE SEQUENCIAL_ROMANEIO = :r"),
                       {{"r", f.vSequencialRomaneio}});
    log(f, r, "CancelamentoSMP", f.memoRetorno(), QString(), 200);
    f.exibirLog(u8("Cancelamento SMP Concluído"), kVerde);
    return true;
}

}  // namespace integracao::apisul
