/*
 * Sends a shipment to the Trafegus monitoring service as a chain of dependent requests, and adds
 * the text and date conversions that its values need. CarregaDados has to run first: it fills
 * `ajudante` and, through abreViagem, `viagens`, and Envia decides from `ajudante` whether the
 * assistant step takes part. Envia, Resolve and Cancela pick the steps to run, and report through
 * both their return value and the frame's `vErro`. Requests made through executaTrafegus carry the
 * X-App-Trafegus header, whose code is read from the settings file beside the database session in
 * use.
 */
#include "integrations/monitoring_trafegus/trafegus.h"

#include "integrations/monitoring_trafegus/trafegus_comum.h"

#include <hostdb/hostdb.h>

#include <QSettings>

#include <algorithm>
#include <cstdlib>

namespace integracao::trafegus {

namespace {

// The carrier, the driver and the shipment's two assistants.
const char* const kBuscaAjudanteRomaneio = R"(SELECT T.RAZAO_SOCIAL razao_social, EM.NOME motorista_nome,
       F1.ID_ENTIDADE id_entidade_entregador, E1.CPF_CNPJ cpf_cnpj_entregador, E1.NOME entregador_nome,
       F2.ID_ENTIDADE id_entidade_entregador2, E2.CPF_CNPJ cpf_cnpj_entregador2, E2.NOME entregador_nome2,
       SUBSTR(EQ.DESCRICAO_EQUIPAMENTO, 1, 100) veiculo_descricao,
       CASE WHEN R.CODIGO_ENTREGADOR IS NULL AND R.CODIGO_ENTREGADOR2 IS NULL THEN 0 ELSE 1 END possui_entregador
  FROM KARVO_VEN.ROMANEIO R
  LEFT JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN KARVO_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN KARVO_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = FM.ID_ENTIDADE
  LEFT JOIN KARVO_RH.FUNCIONARIO F1 ON F1.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
  LEFT JOIN KARVO_VEN.ENTIDADE E1 ON E1.ID_ENTIDADE = F1.ID_ENTIDADE
  LEFT JOIN KARVO_RH.FUNCIONARIO F2 ON F2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2
  LEFT JOIN KARVO_VEN.ENTIDADE E2 ON E2.ID_ENTIDADE = F2.ID_ENTIDADE
  LEFT JOIN KARVO_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
 WHERE R.SEQUENCIAL_ROMANEIO = :romaneio
   AND R.CODIGO_EMPRESA = :empresa)";

// The trip header: the shipments with outgoing notes and a carrier.
const char* const kInserirViagemTrafegus = R"(SELECT R.SEQUENCIAL_ROMANEIO viag_codigo_externo,
       CASE WHEN EXISTS (SELECT 1 FROM KARVO_MAT.NOTA_SAIDA X
                          WHERE X.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                            AND NVL(X.SITUACAO, ' ') <> 'C'
                            AND X.UF_DEST <> X.UF) THEN '2' ELSE '1' END viag_ttra_codigo,
       PA.CODIGO_PGR_PADRAO viag_pgpg_codigo, T.CNPJ DOCUMENTO_TRANSPORTADOR, T.RAZAO_SOCIAL RAZAO_SOCIAL,
       T.ID_ENTIDADE id_entidade, ROUND(SUM(NVL(N.VALOR_TOTAL, 0)), 2) viag_valor_carga
  FROM KARVO_VEN.ROMANEIO R
  JOIN KARVO_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
  JOIN KARVO_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN KARVO_VEN.PARAMETROS PA ON PA.CODIGO_EMPRESA = R.CODIGO_EMPRESA
 WHERE R.SEQUENCIAL_ROMANEIO = :romaneio
   AND (:empresa = 0 OR R.CODIGO_EMPRESA = :empresa)
   AND NVL(N.SITUACAO, ' ') <> 'C'
 GROUP BY R.SEQUENCIAL_ROMANEIO, PA.CODIGO_PGR_PADRAO, T.CNPJ, T.RAZAO_SOCIAL, T.ID_ENTIDADE
 ORDER BY R.SEQUENCIAL_ROMANEIO)";

}  // namespace

// The setting is read anew at each call, so an edited file takes effect on the next request. A
// value of blanks counts as missing because it is trimmed before the test; the exception names
// both the key and the file to correct.
QString codigoXApp(const QString& dbPath) {
    const QSettings s(hostdb::settingsPath(dbPath), QSettings::IniFormat);
    const QString codigo = s.value(QLatin1String(kXAppSetting)).toString().trimmed();
    if (codigo.isEmpty())
        throw erro(u8("Atenção, código X-App-Trafegus não configurado (%1 em %2)")
                       .arg(QLatin1String(kXAppSetting), hostdb::settingsPath(dbPath)));
    return codigo;
}

// The factory builds a new route at each call, so `ajudante` and `viagens` are not shared between
// two routes.
void instala() {
    monitoramento::registraRota(QChar('T'), [] { return std::make_unique<RotaTrafegus>(); });
}

QString texto(const QVariant& v) {
    if (v.isNull()) return {};
    // Floating-point values go through the JSON number writer, so their text has the form used in
    // a JSON body; other types use Qt's own conversion, and null gives an empty string.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return net::dump(net::jsonNumber(v.toDouble()));
    return v.toString();
}

QString enderecoEntrega(const QString& endereco, const QString& numero) {
    QString rua = endereco.trimmed();
    const QString n = numero.trimmed();
    // The street is cut, not the number. With a 3-character number the street keeps kLogradouro -
    // 5 characters, and comma and number bring the total to kLogradouro - 1. The max() stops a
    // negative length, which left() would take as "the whole string".
    if (rua.size() + 1 + n.size() > kLogradouro) rua = rua.left(std::max<qsizetype>(0, kLogradouro - n.size() - 2));
    return rua + u',' + n;
}

QString nomeFantasia(const QString& nome) {
    QString n = nome;
    // Replaces just these three capitals (Ç, Ã, Õ), one character for one, so the cut to 30 counts
    // the same before or after.
    n.replace(QChar(0x00C7), u'C').replace(QChar(0x00C3), u'A').replace(QChar(0x00D5), u'O');
    return n.left(30);
}

QString dataIso(const QDateTime& quando) {
    const QDateTime local = quando.toLocalTime();
    const int offset = local.offsetFromUtc();
    // The sign is written apart, so hours and minutes come from the absolute offset: -12600 s
    // gives 210 minutes, then 3 and 30, written "-03:30".
    const int minutos = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QChar('0')).arg(minutos % 60, 2, 10, QChar('0'));
}

// ---------------------------------------------------------------- the route

void RotaTrafegus::CarregaDados(FrameMonitoramentoViagens& f) {
    // Cleared first, so a shipment with no row does not keep the previous one's assistants.
    ajudante = AjudanteRomaneio{};
    auto q = f.sessao().prepare(QString::fromUtf8(kBuscaAjudanteRomaneio));
    q->bind(QStringLiteral("romaneio"), f.vSequencialRomaneio);
    q->bind(QStringLiteral("empresa"), f.vCodigoEmpresa);
    q->execute();
    // Values are read by position and must follow the order of the SELECT list. The entity ids
    // stay QVariant, which keeps a NULL distinct from 0.
    if (q->next()) {
        ajudante.razao_social = q->value(0).toString();
        ajudante.motorista_nome = q->value(1).toString();
        ajudante.id_entidade_entregador = q->value(2);
        ajudante.cpf_cnpj_entregador = q->value(3).toString();
        ajudante.entregador_nome = q->value(4).toString();
        ajudante.id_entidade_entregador2 = q->value(5);
        ajudante.cpf_cnpj_entregador2 = q->value(6).toString();
        ajudante.entregador_nome2 = q->value(7).toString();
        ajudante.veiculo_descricao = q->value(8).toString();
        ajudante.possui_entregador = q->value(9).toInt();
    }
    // Releases this query before abreViagem prepares its own on the same session.
    q.reset();
    abreViagem(f);
}

// The inner joins leave `viagens` empty when the shipment has no carrier or no note other than
// cancelled ones ('C'). Company 0 matches any company here, unlike in the assistants' query. The
// cargo value sums the notes: 100.50 and 200.25 give 300.75.
void RotaTrafegus::abreViagem(FrameMonitoramentoViagens& f) {
    viagens.clear();
    auto q = f.sessao().prepare(QString::fromUtf8(kInserirViagemTrafegus));
    q->bind(QStringLiteral("romaneio"), f.vSequencialRomaneio);
    q->bind(QStringLiteral("empresa"), f.vCodigoEmpresa);
    q->execute();
    while (q->next()) {
        ViagemTrafegus v;
        v.viag_codigo_externo = texto(q->value(0));
        v.viag_ttra_codigo = q->value(1).toString();
        v.viag_pgpg_codigo = texto(q->value(2));
        v.DOCUMENTO_TRANSPORTADOR = q->value(3).toString();
        v.RAZAO_SOCIAL = q->value(4).toString();
        v.id_entidade = q->value(5);
        v.viag_valor_carga = q->value(6).toDouble();
        viagens.push_back(v);
    }
}

// Stops at the first step that returns false or leaves `vErro` set, so a later request is not sent
// after a failed one. The assistant step is skipped, without counting as a failure, unless
// `possui_entregador` is 1.
bool RotaTrafegus::Envia(FrameMonitoramentoViagens& f, double AIdAPI) {
    if (!BuscarVeiculoTrafegus(f, AIdAPI, u8("BuscarVeiculo")) || f.vErro) return false;
    if (!BuscarMotorista(f, AIdAPI, u8("BuscarMotorista")) || f.vErro) return false;
    if (ajudante.possui_entregador == 1 && (!BuscarAjudante(f, AIdAPI, u8("BuscarAjudante")) || f.vErro)) return false;
    if (!BuscarTransportador(f, AIdAPI, u8("BuscarTransportador")) || f.vErro) return false;
    if (!InserirViagem(f, AIdAPI, u8("InserirViagem")) || f.vErro) return false;
    return AtualizarViagem(f, AIdAPI, u8("AtualizarViagem")) && !f.vErro;
}

// For a status other than 1 no request is made and the result is true, so true does not prove that
// the service was called.
bool RotaTrafegus::Resolve(FrameMonitoramentoViagens& f, double AIdAPI) {
    if (f.statusRomaneio == 1) return AtualizarViagem(f, AIdAPI, u8("AtualizarViagem"));
    return true;
}

// Same convention as Resolve, but statuses 1 and 2 both lead to a request.
bool RotaTrafegus::Cancela(FrameMonitoramentoViagens& f, double AIdAPI) {
    if (f.statusRomaneio == 1 || f.statusRomaneio == 2) return CancelarViagem(f, AIdAPI, u8("cancelarViagem"));
    return true;
}

FrameMonitoramentoViagens::Resposta executaTrafegus(FrameMonitoramentoViagens& f, const QByteArray& metodo,
                                                    const QString& url, const QByteArray& corpo) {
    // Emptied before anything can throw, so a failure does not leave the previous request's answer
    // to be read as this one's.
    f.ultimaResposta = {};
    // A missing code throws here, before the request goes out and before the headers are changed.
    f.cabecalhosRota = {{"X-App-Trafegus", codigoXApp(f.sessao().path()).toUtf8()}};
    struct Limpa {
        FrameMonitoramentoViagens& f;
        ~Limpa() { f.cabecalhosRota.clear(); }
    } limpa{f};
    // `limpa` clears the headers on return and also when Executa throws, so the code does not
    // travel with a later request made through the same frame.
    return f.Executa(metodo, url, corpo);
}

}  // namespace integracao::trafegus
