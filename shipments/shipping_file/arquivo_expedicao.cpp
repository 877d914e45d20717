/*
 * Goes through the notes of a selection and, for a client set to receive the shipping file by
 * email, checks the client's layout, reads its fields and hands them to a replaceable generator.
 * Separate helpers serve the making of the file: its path, the layout's format and the fitting of
 * a value to its mask. gerarNotificacaoArquivoExpedicao takes a finished file and records it as an
 * email notification with an attachment, both rows in one transaction. ConsoleExpedicao carries
 * the log and the flags shared by these steps.
 */
#include "shipments/shipping_file/arquivo_expedicao.h"

#include "shipments/shipping_file/formatador_expedicao.h"

#include "edoc/shared/diretorio_temp.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/text_sql.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace edoc::expedicao {

// Lists the layout's fields in the sequence given by ORDEM. The join leaves out a field that has
// no entry in the view of available fields, and a null layout id matches no row.
const char* const kLayoutArquivoCampos =
    "SELECT A.CAMPO, D.DESCRICAO, A.FORMATO\n"
    "  FROM KARVO_VEN.V_ARQUIVO_EXPEDICAO A, KARVO_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D\n"
    " WHERE A.ID_LAYOUT_ARQUIVO_EXP_REC = :id_layout AND D.CAMPO = A.CAMPO\n"
    " ORDER BY A.ORDEM";

// Gives A for an inactive layout, B for an active one that is not for shipping, and null for a
// usable one. A null flag counts as 0, and ATIVO is tested first: with both flags at 0 the answer
// is A.
const char* const kVerificaLayoutExp =
    "SELECT CASE WHEN NVL(L.ATIVO, 0) = 0 THEN 'A' WHEN NVL(L.EXPEDICAO, 0) = 0 THEN 'B' END VERIFICA\n"
    "  FROM KARVO_VEN.LAYOUT_ARQUIVO_EXP_REC L\n"
    " WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :id_layout_parameto";

namespace {

// Holds the current generator for the whole process. Being a static inside a function, it is built
// at the first use, so a replacement can be set without depending on the start-up order of other
// units.
GeradorArquivoExpedicao& gerador() {
    static GeradorArquivoExpedicao g = enviarArquivoExpedicao;
    return g;
}

const QColor kPreto{0, 0, 0};
const QColor kVermelho{255, 0, 0};

// Opens a query that has a single named parameter. The caller owns the result and must hold it for
// as long as its fields are read.
std::unique_ptr<TQuery> abre(const char* sql, const char* parametro, const QVariant& valor) {
    auto q = routines::consulta({QString::fromUtf8(sql)});
    q->ParamByName(QLatin1String(parametro))->setValue(valor);
    q->Open();
    return q;
}

}  // namespace

// An empty function restores the default, so the call in enviarArquivosExpedicao does not meet an
// empty generator.
void defineGeradorArquivoExpedicao(GeradorArquivoExpedicao g) {
    gerador() = g ? std::move(g) : GeradorArquivoExpedicao(enviarArquivoExpedicao);
}

// Here the mask counts by its length, not its characters. With a mask of five characters, "AB"
// becomes "AB" plus three blanks and "ABCDEFG" becomes "ABCDE". A mask of one character or none
// leaves the trimmed value at its own length, and a null value is treated as empty text.
void formatarTextoCampo(const QString& mascara, const QVariant& valor, QString& texto) {
    const QString v = valor.isNull() ? QString() : valor.toString().trimmed();
    if (mascara.size() <= 1) {
        texto = v;
        return;
    }
    texto = v.left(mascara.size()).leftJustified(mascara.size(), QLatin1Char(' '));
}

// Returns an empty path when there is no temporary folder, which the caller has to test. The
// folder is joined as it comes, so it must already end in a separator. Document "12.345-A" with
// extension ".txt" gives the name EXPEDICAO_NF12345.txt.
QString caminhoArquivoExpedicao(const QString& documento, const QString& extensao) {
    const QString pasta = GetNomeDiretorioTemp();
    if (pasta.isEmpty()) return {};
    QString numero;
    for (const QChar c : documento)
        if (c.isDigit()) numero += c;
    return pasta + QStringLiteral("EXPEDICAO_NF") + numero + extensao;
}

QString tipoLayoutArquivo(double id_layout) {
    // The temporary query lives until the end of this statement, long enough for AsString to hand
    // over its text.
    return abre("SELECT FORMATO FROM KARVO_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :id", "id",
                id_layout)
        ->Fields(0)
        ->AsString();
}

// The selection must be open and hold the client, document, company, recipient and note id columns
// read below. Its cursor is moved from the first row to the end. An exception from the generator
// is not caught here and stops the remaining notes.
void enviarArquivosExpedicao(ConsoleExpedicao& c, TQuery* selecao) {
    bool configurado = false;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        c.FcontrolaExibicaoMSGExpedicao = 0;
        const QVariant entidade = selecao->FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->Value();
        auto cliente = abre("SELECT NVL(ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, 0) ENVIAR, ID_LAYOUT_ARQUIVO_EXP_REC\n"
                            "  FROM KARVO_FIN.CLIENTE WHERE ID_ENTIDADE = :id_entidade",
                            "id_entidade", entidade);
        if (cliente->IsEmpty()) continue;
        const QVariant layout = cliente->FieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"))->Value();
        // A client without a layout gives no row here and so no message; the empty field list
        // further down then skips it. The check comes before the ENVIAR test, so an unusable
        // layout is logged even for a client that does not receive the file.
        auto verifica = abre(kVerificaLayoutExp, "id_layout_parameto", layout);
        const QString v = verifica->IsEmpty() ? QString() : verifica->Fields(0)->AsString();
        if (v == u"A" || v == u"B") {
            c.log(QString::fromUtf8("Arquivo Expedição não enviado porque o Layout ") + layout.toString() +
                      QString::fromUtf8(" parametrizado nas Preferências do Cliente ") + entidade.toString() +
                      (v == u"A" ? QString::fromUtf8(" não está Ativo.") : QString::fromUtf8(" não é do tipo Expedição.")),
                  kVermelho);
            continue;
        }
        if (cliente->FieldByName(QStringLiteral("ENVIAR"))->AsInteger() != 1) continue;
        // The two opening messages appear once per run, at the first client that is to receive a
        // file, and not at all when there is none.
        if (!configurado) {
            configurado = true;
            c.log(QString::fromUtf8("Configurando Layout Da Expedição para envio de email..."), kPreto);
            c.log(QString::fromUtf8("Carregando parâmetros..."), kPreto);
        }
        auto campos = abre(kLayoutArquivoCampos, "id_layout", layout);
        if (campos->IsEmpty()) continue;
        DadosArquivo d;
        // A borrowed pointer: campos owns the query and frees it at the end of this turn of the
        // loop, so the generator must finish with it before returning.
        d.campos = campos.get();
        d.documento = selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
        d.codigo_empresa = selecao->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        d.nome_destinatario = selecao->FieldByName(QStringLiteral("NOME_DEST"))->AsString();
        d.id_layout = layout.toDouble();
        d.id_nota_fiscal = selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat();
        d.id_entidade = entidade.toDouble();
        gerador()(c, d);
    }
    if (c.FcontrolaExibicaoMSGExpedicao == 1 && c.vExisteAutoTexto)
        c.log(QString::fromUtf8("Envio de email com o Layout da Expedição finalizado."), kPreto);
}

namespace {

// Does the work for gerarNotificacaoArquivoExpedicao and lets failures out as exceptions. A
// missing auto text is not one of them: it is logged and nothing is recorded.
void enfileiraNotificacao(ConsoleExpedicao& c, const QString& arquivo, const QString& destinatario,
                                      double codigo_empresa, const QString& documento, const QString& chave) {
    Q_UNUSED(documento);
    auto texto = abre("SELECT AT.ASSUNTO, AT.MENSAGEM, PN.REMETENTE_DEFAULT\n"
                      "  FROM KARVO_VEN.PARAMETROS PV, KARVO.AUTO_TEXTO AT, KARVO.PROCESSO_NOTIFICACAO PN\n"
                      " WHERE PV.CODIGO_EMPRESA = :empresa AND AT.ID_AUTO_TEXTO = PV.ID_AUTO_TEXTO_EXPED_FAT_EMAIL\n"
                      "   AND AT.ID_PROCESSO_NOTIFICACAO = 7 AND PN.ID_PROCESSO_NOTIFICACAO = 7",
                      "empresa", codigo_empresa);
    // Left in the console because the closing message of enviarArquivosExpedicao depends on it.
    // The result is also empty when the company's text belongs to a process other than 7.
    c.vExisteAutoTexto = !texto->IsEmpty();
    if (!c.vExisteAutoTexto) {
        c.log(QString::fromUtf8("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi "
                                "configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo "
                                "Expedição!"),
              kVermelho);
        return;
    }
    // The order of the note the file belongs to.
    auto pedido = abre("SELECT P.NUMERO_PEDIDO FROM KARVO_NFE.NOTA_FISCAL NF, KARVO_MAT.NOTA_SAIDA NS, KARVO_VEN.PEDIDO P\n"
                       " WHERE NF.ID_NOTA_FISCAL = :id AND NS.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA\n"
                       "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
                       "id", chave.toDouble());
    // A note that leads to no order gives an empty number, and the marker then just disappears
    // from the subject and the message.
    const QString numeroPedido = pedido->IsEmpty() ? QString() : pedido->Fields(0)->AsString();
    // Built once and matched in either case: with order 1234, "Pedido <numero_pedido>" becomes
    // "Pedido 1234".
    static const QRegularExpression marcador(QStringLiteral("<NUMERO_PEDIDO>"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString assunto = texto->FieldByName(QStringLiteral("ASSUNTO"))->AsString().replace(marcador, numeroPedido);
    const QString mensagem = texto->FieldByName(QStringLiteral("MENSAGEM"))->AsString().replace(marcador, numeroPedido);
    const QString remetente = texto->FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->AsString();
    hostdb::Session& s = texto->session();
    // A transaction is begun, committed or rolled back here only if none was running; otherwise
    // the two rows join the one already open and its owner decides their fate.
    const bool propria = !s.inTransaction();
    try {
        // The file is read before the transaction begins, so an unreadable file fails without
        // having started one.
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(f.errorString().toStdString());
        const QByteArray bytes = f.readAll();
        if (propria) s.begin();
        // The id is drawn beforehand because both inserts need it: the notification as its key,
        // the attachment to point to it.
        const QVariant id = s.scalar(QStringLiteral("SELECT KARVO.SQ_NOTIFICACAO.NEXTVAL FROM DUAL"));
        s.execute(QStringLiteral("INSERT INTO KARVO.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO,\n"
                                 "    USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE,\n"
                                 "    CODIGO_EMPRESA)\n"
                                 "VALUES (:id, 7, SYSDATE, TRIM(USER), 'E', :remetente, :destinatario, :assunto, :mensagem, 0,\n"
                                 "    'KARVO_NFE.NOTA_FISCAL', :chave, :empresa)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("remetente"), remetente},
                   {QStringLiteral("destinatario"), destinatario},
                   {QStringLiteral("assunto"), assunto},
                   {QStringLiteral("mensagem"), mensagem},
                   {QStringLiteral("chave"), chave.toDouble()},
                   {QStringLiteral("empresa"), codigo_empresa}});
        // Goes after the notification row it refers to. The content is stored in the row itself,
        // and the name is kept without the folder.
        s.execute(QStringLiteral("INSERT INTO KARVO.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, NOME_ARQUIVO)\n"
                                 "VALUES (KARVO.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :id, :anexo, :nome)"),
                  {{QStringLiteral("id"), id},
                   {QStringLiteral("anexo"), bytes},
                   {QStringLiteral("nome"), QFileInfo(arquivo).fileName()}});
        if (propria) s.commit();
    } catch (...) {
        // Undoes a transaction begun here, so that no notification is left without its attachment;
        // the inTransaction test covers a failure before or during begin.
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

}  // namespace

// Turns a standard exception into a red line in the log, so a file that cannot be queued does not
// interrupt the caller.
void gerarNotificacaoArquivoExpedicao(ConsoleExpedicao& c, const QString& arquivo, const QString& destinatario,
                                      double codigo_empresa, const QString& documento, const QString& chave) {
    try {
        enfileiraNotificacao(c, arquivo, destinatario, codigo_empresa, documento, chave);
    } catch (const std::exception& e) {
        c.log(QString::fromUtf8("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição "
                                "Verifique: ") +
                  QString::fromUtf8(e.what()),
              kVermelho);
    }
}

}  // namespace edoc::expedicao
