/*
 * Turns a list of note keys of one kind into conference rows, stored note texts and, for emitter
 * type 2, one Windows-1252 file. GeradorNFe::gera drives the run: it checks its arguments, reads
 * the parameters, looks up each key in its base table, then walks the headers from DadosNFe and
 * builds, stores and collects the text of each note. Steps wrapped in etapa leave as ENFe with a
 * prefix naming the step. Both selection lists go through the caller's session, and list 2 stays
 * filled after gera until esvaziaConferencia empties it.
 */
#include "edoc/nfe/generation/geracao_nfe.h"

#include "edoc/nfe/records/dados_nfe.h"
#include "edoc/nfe/records/registros_nfe.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>

namespace nfe {
namespace {

// Separates the prefix from the cause inside one message.
const QChar kCR = QLatin1Char('\r');

// Decides which tables a kind belongs to: these four are read from NOTA_ENTRADA, and another kind
// falls to the NOTA_SAIDA side. sqlNota and guardaTexto both depend on it, so a new entry kind has
// to be added here.
bool entrada(const QString& tpnf) {
    return tpnf == u"DS" || tpnf == u"FE" || tpnf == u"ES" || tpnf == u"EC";
}

// The note in its base table with its recipient and its document id.
QString sqlNota(const QString& tpnf) {
    // MAX without GROUP BY yields one row even when nothing matches, so a note without a document
    // still comes back, with a null ID_NF that gera turns into 0. With several documents the
    // highest id wins.
    const QString documentoEntrada = QStringLiteral(
        "NVL(N.ID_NOTA_FISCAL, (SELECT MAX(D.ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL D "
        "WHERE D.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_ENTRADA)) ID_NF");
    const QString documentoSaida = QStringLiteral(
        "(SELECT MAX(D.ID_NOTA_FISCAL) FROM KARVO_NFE.NOTA_FISCAL D "
        "WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) ID_NF");
    // Tested before entrada, which is also true for DS: here the party is a client, not a
    // supplier. The four queries return number, series, code, name and document id in the same
    // order, because gera reads them by position.
    if (tpnf == u"DS")
        return QStringLiteral("SELECT N.NOTA_ENTRADA NUMERO, N.SERIE, L.CODIGO_CLIENTE CODIGO, L.RAZAO_SOCIAL NOME, ") +
               documentoEntrada +
               QStringLiteral(" FROM KARVO_MAT.NOTA_ENTRADA N JOIN KARVO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = "
                              "N.CODIGO_CLIENTE WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n");
    // The left joins keep a note whose supplier or entity is missing; it comes back with a null
    // code and name. The inner joins of the other three queries drop such a note.
    if (entrada(tpnf))
        return QStringLiteral("SELECT N.NOTA_ENTRADA NUMERO, N.SERIE, E.ID_ENTIDADE CODIGO, E.NOME, ") +
               documentoEntrada +
               QStringLiteral(" FROM KARVO_MAT.NOTA_ENTRADA N LEFT JOIN KARVO_MAT.FORNECEDOR F ON "
                              "F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR LEFT JOIN KARVO_VEN.ENTIDADE E ON "
                              "E.ID_ENTIDADE = F.ID_ENTIDADE WHERE N.SEQUENCIAL_NOTA_ENTRADA = :n");
    // The supplier is reached through NOTA_DEVOLUCAO, so an exit note without a row there is not
    // found.
    if (tpnf == u"DE")
        return QStringLiteral("SELECT N.NOTA_SAIDA NUMERO, N.SERIE, F.CODIGO_FORNECEDOR CODIGO, F.RAZAO_SOCIAL NOME, ") +
               documentoSaida +
               QStringLiteral(" FROM KARVO_MAT.NOTA_SAIDA N JOIN KARVO_MAT.NOTA_DEVOLUCAO V ON "
                              "V.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA JOIN KARVO_MAT.FORNECEDOR F ON "
                              "F.CODIGO_FORNECEDOR = V.CODIGO_FORNECEDOR WHERE N.SEQUENCIAL_NOTA_SAIDA = :n");
    return QStringLiteral("SELECT N.NOTA_SAIDA NUMERO, N.SERIE, L.CODIGO_CLIENTE CODIGO, L.RAZAO_SOCIAL NOME, ") +
           documentoSaida +
           QStringLiteral(" FROM KARVO_MAT.NOTA_SAIDA N JOIN KARVO_FIN.CLIENTE L ON L.CODIGO_CLIENTE = "
                          "N.CODIGO_CLIENTE WHERE N.SEQUENCIAL_NOTA_SAIDA = :n");
}

// The whole number a value holds, as text without separators.
QString inteiro(const QVariant& v) {
    // Null becomes an empty text, not "0"; a caller that passes it on to toLongLong gets 0.
    if (v.isNull()) return {};
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    // The fraction is cut, not rounded: "12.9" gives "12". A text that is no number comes back
    // trimmed and otherwise unchanged.
    return ok ? QString::number(qint64(d)) : v.toString().trimmed();
}

// Drops the characters Windows forbids in file names: "A/B:C" gives "ABC". The argument is a copy,
// so the caller's text stays as it was.
QString semReservados(QString t) {
    static const QString reservados = QStringLiteral("\\/:*?\"<>|");
    t.removeIf([](QChar c) { return reservados.contains(c); });
    return t;
}

// Runs a step and raises its failure with the step's prefix.
template <class F>
auto etapa(const char* prefixo, F&& f) -> decltype(f()) {
    // The return type follows the step, so a step that returns nothing works as well as one that
    // returns a list.
    try {
        return f();
    } catch (const ENFe&) {
        // ENFe derives from std::runtime_error, so without this handler the next one would catch
        // it and put a second prefix in front.
        throw;
    } catch (const std::exception& e) {
        throw ENFe(QString::fromUtf8(prefixo) + kCR + QString::fromUtf8(e.what()));
    }
}

// These literals hold accents in UTF-8, which is why etapa decodes them with fromUtf8.
constexpr const char* kErroNotas = " - Erro ao selecionar os dados da(s) nota(s): ";
constexpr const char* kErroExtras = " - Erro ao selecionar as informações adicionais da nota: ";
constexpr const char* kErroReferenciadas = " - Erro ao selecionar os dados da(s) nota(s) referenciada(s): ";
constexpr const char* kErroTitulos = " - Erro ao selecionar as informações do(s) título(s): ";
constexpr const char* kErroLog = " - Erro ao registro de log: ";
constexpr const char* kErroItens = " - Erro ao selecionar os dados do(s) item(ns) da nota: ";
// Upper limit, in characters, of the additional information once the reference text has been
// joined to it.
constexpr int kMaximoExtras = 4344;

// The lists share one table and differ by CHAVE, so emptying list 1 leaves list 2 alone. A list is
// emptied before it is filled, or rows of an earlier run would remain in it.
void limpaLista(hostdb::Session& s, int chave) {
    s.execute(QStringLiteral("DELETE FROM KARVO.CLAUSULA_IN WHERE CHAVE = :c"), {{QStringLiteral("c"), chave}});
}

void insereLista(hostdb::Session& s, int chave, const QVariant& numero) {
    s.execute(QStringLiteral("INSERT INTO KARVO.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:c, :n)"),
              {{QStringLiteral("c"), chave}, {QStringLiteral("n"), numero}});
}

// The copy of one note, replaced by each new generation of it.
void guardaTexto(hostdb::Session& s, const QString& tpnf, const QString& sequencial, const QString& texto) {
    const QString tabela = entrada(tpnf) ? QStringLiteral("KARVO_MAT.ARQUIVO_TEXTO_NFE_ENTRADA")
                                         : QStringLiteral("KARVO_MAT.ARQUIVO_TEXTO_NFE");
    const QString chave = entrada(tpnf) ? QStringLiteral("SEQUENCIAL_NOTA_ENTRADA") : QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
    const hostdb::Params p{{QStringLiteral("n"), sequencial.toLongLong()}, {QStringLiteral("t"), texto}};
    // Opens a transaction of its own when the session has none; inside a caller's transaction the
    // commit or rollback stays with that caller.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // Zero updated rows means the note has no copy yet, so the insert follows. Both statements
        // take the same named values. Table and column names are put in as text because they
        // cannot be bound; they come from the fixed literals above.
        if (s.execute(QStringLiteral("UPDATE %1 SET NFE = :t, DATA_CRIACAO = SYSDATE, USUARIO_CRIACAO = USER "
                                     "WHERE %2 = :n")
                          .arg(tabela, chave),
                      p) == 0)
            s.execute(QStringLiteral("INSERT INTO %1 (%2, NFE, DATA_CRIACAO, USUARIO_CRIACAO) "
                                     "VALUES (:n, :t, SYSDATE, USER)")
                          .arg(tabela, chave),
                      p);
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

}  // namespace

// Stored as UTF-8, which mensagem() and etapa rely on to get the accents back from what().
ENFe::ENFe(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}

ParametrosNFe LeParametrosNFe(hostdb::Session& s) {
    ParametrosNFe p;
    auto q = s.prepare(QStringLiteral(
        "SELECT PASTA_DESTINO_NFE, NVL(IDENTIFICACAO_AMBIENTE_NFE, 0), TRIM(IP_NFE), TRIM(PORTA_NFE), "
        "NVL(TIPO_EMISSOR, 0), NVL(IMPRIME_DANFE_CONFERENCIA, 0) FROM KARVO_VEN.PARAMETROS "
        "WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA"));
    q->execute();
    // Without a row the defaults stay: tipoEmissor 0 is neither the web nor the text-file emitter,
    // so gera writes no file.
    if (q->next()) {
        p.pasta = q->value(0).toString();
        p.ambiente = q->value(1).toInt();
        p.ip = q->value(2).toString();
        p.porta = q->value(3).toString();
        p.tipoEmissor = q->value(4).toInt();
        p.imprimeConferencia = q->value(5).toInt();
    }
    return p;
}

QString PastaEmissor(hostdb::Session& s, const QString& pasta) {
    const QString p = pasta.trimmed();
    // An empty setting stays empty, so GravaArquivoNFe can report it as not configured instead of
    // writing beside the database. With the database at /dados/base.db, "nfe" becomes /dados/nfe.
    if (p.isEmpty() || QDir::isAbsolutePath(p)) return p;
    return QDir(QFileInfo(s.path()).absolutePath()).filePath(p);
}

QString EnderecoEmissorWeb(const ParametrosNFe& p) {
    bool ok = false;
    const int porta = p.porta.toInt(&ok);
    const QString host = p.ip.trimmed();
    if (host.isEmpty() || !ok || porta < 1 || porta > 65535) return {};
    // A host is a name or an address, nothing that changes the path.
    for (QChar c : host)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-')) return {};
    return QStringLiteral("http://%1:%2/karvo-nfe/").arg(host).arg(porta);
}

QString NomeArquivoNFe(qint64 menor, qint64 maior, const QString& usuario, const QDateTime& quando,
                       const std::optional<QString>& romaneio) {
    // User and time go in through one arg call, which does not rescan inserted text, so a "%4"
    // inside the user name is left as it is.
    QString nome = QStringLiteral("NFe_%1-%2_%3_%4").arg(menor).arg(maior).arg(semReservados(usuario),
                                                                               quando.toString(u"ddMMyyyyHHmmss"));
    // An optional holding an empty text still adds the part, as "(Romaneio_)"; nullopt leaves it
    // out. With 55 it reads "(Romaneio_55)".
    if (romaneio) nome += semReservados(QStringLiteral("(Romaneio_") + *romaneio + QLatin1Char(')'));
    return nome + QStringLiteral(".txt");
}

QByteArray TextoCp1252(const QString& texto) {
    // 0x80 to 0x9F of the code page; 0 where it has no character.
    static const char16_t altos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                       0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(texto.size());
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        // In these ranges Unicode and the code page agree, so the code unit is the byte.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        // Stays a blank when the table has no match. 0x20AC sits at index 0 and becomes 0x80;
        // 0x2019 sits at index 18 and becomes 0x92. A character outside the basic plane is two
        // code units and gives two blanks.
        char b = ' ';
        for (int i = 0; i < 32; ++i)
            if (altos[i] != 0 && altos[i] == u) b = char(0x80 + i);
        out.append(b);
    }
    return out;
}

void GravaArquivoNFe(const QString& pasta, const QString& nome, const QString& texto) {
    // Builds the error without throwing it, so each check below supplies its own cause.
    auto falha = [&](const QString& sistema) {
        return ENFe(QString::fromUtf8(" - Erro ao salvar o arquivo: ") + nome + kCR +
                    QString::fromUtf8("Verifique se o caminho ") + pasta + QString::fromUtf8(" está acessível.") + kCR +
                    sistema);
    };
    if (pasta.trimmed().isEmpty()) throw falha(QString::fromUtf8("A pasta do emissor não está configurada."));
    const QFileInfo dir(pasta);
    if (!dir.exists()) throw falha(QString::fromUtf8("A pasta não existe."));
    if (!dir.isDir()) throw falha(QString::fromUtf8("O caminho não é uma pasta."));
    // A folder without any write permission is closed to every user, the administrator too.
    if (!(dir.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        throw falha(QString::fromUtf8("A pasta é somente leitura."));
    // QSaveFile leaves an existing file of this name as it was until commit succeeds; leaving by
    // an exception before that discards the temporary one.
    QSaveFile f(QDir(pasta).filePath(nome));
    if (!f.open(QIODevice::WriteOnly)) throw falha(f.errorString());
    const QByteArray bytes = TextoCp1252(texto);
    // Compared in bytes of the code page, not in characters of the text; a short write counts as a
    // failure too.
    if (f.write(bytes) != bytes.size()) {
        // Taken before cancelWriting, so the text is that of the failed write.
        const QString erro = f.errorString();
        f.cancelWriting();
        throw falha(erro);
    }
    if (!f.commit()) throw falha(f.errorString());
}

GeradorNFe::GeradorNFe(hostdb::Session& s) : s_(s) {}

// To be called after the conference print has read the list, since it removes the rows gera put
// there.
void GeradorNFe::esvaziaConferencia() { limpaLista(s_, 2); }

// The order is fixed: arguments, parameters, list 1 with the base-table data, headers, then note
// by note the texts and their stored copies, and at last the file. A failure in a note therefore
// raises before a file is written, while copies that guardaTexto has already committed stay.
ResultadoNFe GeradorNFe::gera(const TNronf& nronf, int count, const QString& tpnf, double nfini, int funcaoEmissor) {
    if (count < 0 || count > kMaximoNotas)
        throw ENFe(QString::fromUtf8("Quantidade de notas inválida: %1 (de 0 a %2).").arg(count).arg(kMaximoNotas));
    if (nronf.size() < count)
        throw ENFe(QString::fromUtf8("Foram pedidas %1 nota(s), mas só há %2 chave(s).").arg(count).arg(nronf.size()));
    if (!TipoNFeValido(tpnf)) throw ETipoNFe(tpnf);

    ResultadoNFe r;
    if (etapas) etapas->buscando(count);
    r.parametros = LeParametrosNFe(s_);
    const ParametrosNFe& par = r.parametros;

    // The requested notes and the ones their base table holds.
    TMnota mnota;
    QHash<qlonglong, QVariant> documentos;
    etapa(kErroNotas, [&] {
        // List 1 is filled before Cabecalhos runs, because DadosNFe receives the session and the
        // kind but no keys.
        limpaLista(s_, 1);
        const QString sql = sqlNota(tpnf);
        for (int i = 0; i < count; ++i) {
            insereLista(s_, 1, nronf[i]);
            auto q = s_.prepare(sql);
            q->bind(QStringLiteral("n"), nronf[i]);
            q->execute();
            // A key without a base row stays in list 1 but does not enter mnota, so it is not
            // among the notes reported at the end.
            if (!q->next()) continue;
            LinhaMnota l;
            l.sequencial = QString::number(nronf[i]);
            // 1234 becomes "000001234"; a null number becomes nine zeros.
            l.numero = QStringLiteral("%1").arg(inteiro(q->value(0)).toLongLong(), 9, 10, QLatin1Char('0'));
            l.serie = q->value(1).toString().trimmed().rightJustified(3, QLatin1Char('0'));
            l.destinatario = (inteiro(q->value(2)) + QStringLiteral(" - ") + q->value(3).toString()).left(40);
            mnota << l;
            documentos.insert(nronf[i], q->value(4));
        }
    });

    DadosNFe dados(s_, tpnf);
    const QList<LinhaNFe> cabecalhos = etapa(kErroNotas, [&] { return dados.Cabecalhos(); });
    r.lidas = 0;
    QStringList lidos;
    if (!cabecalhos.isEmpty()) {
        if (etapas && funcaoEmissor == 1) etapas->montando();
        qint64 menor = 999999999, maior = 0;
        QStringList textos;
        QString romaneio;
        limpaLista(s_, 2);
        for (const LinhaNFe& h : cabecalhos) {
            const QString seq = h[QStringLiteral("SEQUENCIAL")].trimmed();
            // A header whose document id is unknown still gets its entry in list 2, with id 0.
            QVariant id = documentos.value(seq.toLongLong());
            if (id.isNull()) id = 0;
            insereLista(s_, 2, id);
            r.conferencia << id.toLongLong();
            // For the web emitter the loop just fills list 2: no count, number or text follows.
            if (par.tipoEmissor == 1) continue;
            if (etapas) etapas->passo();
            ++r.lidas;
            lidos << seq;

            NotaNFe n;
            n.tpnf = tpnf;
            n.sequencial = seq;
            n.cabecalho = h;
            n.infCplExtra = etapa(kErroExtras, [&] { return dados.InformacoesExtras(h); });
            // For kind F in homologation the numbers run from nfini in header order: 500 gives
            // 500, 501, 502. With -1 the note keeps its own number. The given number also goes to
            // Titulos and into the file name.
            if (tpnf == u"F" && nfini > -1 && par.ambiente == 2) {
                n.numero = QString::number(qint64(nfini));
                nfini += 1;
            } else {
                n.numero = inteiro(h[QStringLiteral("nNF")]);
            }
            if (par.tipoEmissor != 2) continue;
            const qint64 numero = n.numero.toLongLong();
            menor = std::min(menor, numero);
            maior = std::max(maior, numero);
            n.referenciadas = etapa(kErroReferenciadas, [&] { return dados.Referenciadas(h); });
            // Joined after the extras, so the cut at kMaximoExtras takes from the end of the
            // reference first. Without a reference the extras are not cut here.
            const QString referencia = dados.TextoReferencia(n.referenciadas);
            if (!referencia.isEmpty())
                n.infCplExtra = (n.infCplExtra.trimmed() + QLatin1Char(' ') + referencia.trimmed()).trimmed().left(kMaximoExtras);
            n.itens = etapa(kErroItens, [&] { return dados.Itens(h); });
            n.titulos = etapa(kErroTitulos, [&] { return dados.Titulos(h, n.numero); });
            QString texto = RegistrosNotaNFe(n);
            // Done before the copy is stored, so database and file come from the same text.
            if (removeAcentos) texto = removeAcentos(texto);
            etapa(kErroLog, [&] { guardaTexto(s_, tpnf, seq, CopiaNotaNFe(texto)); });
            textos << texto;
            // Overwritten by each note, so the file name carries the shipment of the last one.
            if (tpnf == u"F")
                romaneio = etapa(kErroNotas, [&] {
                    return inteiro(s_.scalar(QStringLiteral("SELECT SEQUENCIAL_ROMANEIO FROM KARVO_MAT.NOTA_SAIDA "
                                                            "WHERE SEQUENCIAL_NOTA_SAIDA = :n"),
                                             {{QStringLiteral("n"), seq.toLongLong()}}));
                });
        }
        if (etapas) etapas->gravando();
        if (par.tipoEmissor == 2 && !textos.isEmpty()) {
            // User and time come from the database, so the name does not depend on the
            // workstation's clock.
            const QString usuario = s_.scalar(QStringLiteral("SELECT USER FROM DUAL")).toString();
            const QDateTime agora = s_.scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();
            const QString nome =
                NomeArquivoNFe(menor, maior, usuario, agora, tpnf == u"F" ? std::optional(romaneio) : std::nullopt);
            const QString pasta = PastaEmissor(s_, par.pasta);
            // The plant's own folder beside the database is made on first use.
            if (!par.pasta.trimmed().isEmpty() && !QDir::isAbsolutePath(par.pasta.trimmed())) QDir().mkpath(pasta);
            // If the folder could not be made above, the checks in this call report it as missing.
            GravaArquivoNFe(pasta, nome, ArquivoNFe(textos));
            r.arquivo = QDir(pasta).filePath(nome);
            if (etapas) etapas->arquivoGerado(nome, pasta);
        }
    }
    // Compared by sequential: with 10, 11 and 12 found and headers for 10 and 12, note 11 is
    // listed. When no header came back, every note found is listed.
    if (par.tipoEmissor == 2)
        for (const LinhaMnota& l : mnota)
            if (!lidos.contains(l.sequencial))
                r.naoGeradas << LinhaMnota{l.sequencial, QStringLiteral("Nota: ") + l.numero,
                                           QString::fromUtf8("Série: ") + l.serie,
                                           QString::fromUtf8("Destinatário: ") + l.destinatario};
    return r;
}

}  // namespace nfe
