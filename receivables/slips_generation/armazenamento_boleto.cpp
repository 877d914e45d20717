/*
 * Moves slip PDFs between the disk and the database and has titles numbered at their bank.
 * gravarBoleto reads a finished PDF and stores it, either on a Serasa item or as a new row of the
 * title; carregarBoleto goes the other way and hands the newest row to EscreveArquivoBoleto, which
 * settles the name and leaves the writing to EscreveArquivoPrivado. gerarNossoNumero and
 * gravarBoleto join a transaction the caller has open and otherwise run their own, so either can
 * stand alone or be one step of a larger unit.
 */
#include "receivables/slips_generation/armazenamento_boleto.h"
#include "data/file_names.h"

#include "receivables/slips/gb_titulo.h"

#include <data/format.h>
#include <hostdb/clock.h>
#include <hostdb/hostdb.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace receivables::slips {

QString NomeArquivoSeguro(const QString& nome) {
    return data::safeFileName(nome, data::Slashes::LastPart, QStringLiteral("boleto.pdf"));
}

QString nomeArquivoBoletoPadrao(double titulo, const QDateTime& agora) {
    QString digitos;
    // Keeping only the digits drops the separators, which a file name may not hold: a time of
    // 14:07:09 contributes 140709.
    for (const QChar c : data::dateTimeToStr(agora))
        if (c.isDigit()) digitos += c;
    return QStringLiteral("Tit") + data::floatToStr(titulo) + digitos + QStringLiteral(".pdf");
}

QString EscreveArquivoBoleto(const QString& nome, const QByteArray& conteudo) {
    return EscreveArquivoPrivado(PastaBoletos() + QLatin1Char('/') + NomeArquivoSeguro(nome), conteudo);
}

QString EscreveArquivoPrivado(const QString& destino, const QByteArray& conteudo) {
    const QByteArray nativo = QFile::encodeName(destino);
    // Reads errno when it is called, so it must run straight after the failing call, before
    // anything else can change errno.
    auto falha = [&](const char* passo) {
        return std::runtime_error(std::string(passo) + " " + destino.toStdString() + ": " + std::strerror(errno));
    };
    // Removes the old file, or a link itself rather than its target. ENOENT only means there was
    // nothing to replace.
    if (::unlink(nativo.constData()) != 0 && errno != ENOENT) throw falha("cannot replace");
    // O_EXCL makes the open fail if something has taken the name since the unlink, so the bytes go
    // only into a file created here, readable by its owner alone.
    const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw falha("cannot create");
    const char* p = conteudo.constData();
    qsizetype resta = conteudo.size();
    while (resta > 0) {
        // write may take fewer bytes than asked: with 10000 left and 4096 written, p moves on by
        // 4096 and the loop goes round again for 5904.
        const ssize_t n = ::write(fd, p, size_t(resta));
        if (n < 0) {
            // A signal interrupted the call before anything was written; the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            // The error is built before close and unlink, which could overwrite errno. The partial
            // file is removed so that nobody opens a truncated slip.
            const auto e = falha("cannot write");
            ::close(fd);
            ::unlink(nativo.constData());
            throw e;
        }
        p += n;
        resta -= n;
    }
    // Some file systems report a failed write only at close, so the file counts as written only
    // once this succeeds.
    if (::close(fd) != 0) {
        const auto e = falha("cannot write");
        ::unlink(nativo.constData());
        throw e;
    }
    return destino;
}

QString carregarBoleto(hostdb::Session& s, double titulo) {
    try {
        auto q = s.prepare(QStringLiteral(
            "SELECT /*PRG# 0000*/ BOLETO_IMPRESSO, NOME_ARQUIVO FROM KARVO_FIN.TITULO_RECEBER_BOLETO "
            " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ ORDER BY DATA_CRIACAO DESC, ID_TITULO_RECEBER_BOLETO DESC"));
        q->bind(QStringLiteral("SEQ"), titulo);
        q->execute();
        // The rows come newest first, with the id deciding between equal creation dates, so one
        // next() is enough.
        if (!q->next()) return {};
        QString nome = q->value(1).toString().trimmed();
        // Rows stored without a name get a generated one, which differs from one call to the next
        // because it holds the current time.
        if (nome.isEmpty()) nome = nomeArquivoBoletoPadrao(titulo, hostdb::clock::now());
        return EscreveArquivoBoleto(nome, q->value(0).toByteArray());
    } catch (const std::exception&) {
        return {};
    }
}

bool existeBoletoGerado(hostdb::Session& s, double titulo) {
    // The query yields the constant 1 or no row at all, so a null result means no slip.
    return !s.scalar(QStringLiteral("SELECT 1 FROM KARVO_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ_BOLETO "
                                    "AND ROWNUM = 1"),
                     {{QStringLiteral("SEQ_BOLETO"), titulo}})
                .isNull();
}

QString gerarNossoNumero(hostdb::Session& s, double titulo) {
    // Decided before begin(): afterwards the session would be in a transaction in either case, and
    // the caller's work could be committed here.
    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        s.execute(QStringLiteral("begin karvo_fin.pkg_titulo_receber.geranossonumero(:p_sequencial_titulo_receber); end;"),
                  {{QStringLiteral("p_sequencial_titulo_receber"), titulo}});
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        // The caller still gets the error when the transaction is its own, and then has to decide
        // about the rollback itself.
        throw;
    }
    // The procedure hands nothing back, so the number it assigned is read from the title row.
    const QVariant n = s.scalar(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM KARVO_FIN.TITULO_RECEBER "
                                               "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ"),
                                {{QStringLiteral("SEQ"), titulo}});
    return data::isNullValue(n) ? QString() : data::variantToString(n);
}

void gravarBoleto(hostdb::Session& s, const GravacaoBoleto& g) {
    // The file is read before any transaction starts, so an unreadable PDF throws with the
    // database untouched.
    QFile f(g.caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Não foi possível ler o boleto " + g.caminho + ": " + f.errorString()).toStdString());
    const QByteArray pdf = f.readAll();
    const QString nome = QFileInfo(g.caminho).fileName();
    hostdb::Params p{{QStringLiteral("BOLETO_IMPRESSO"), pdf},
                     {QStringLiteral("NOME_ARQUIVO"), nome},
                     {QStringLiteral("LOCAL_PAGAMENTO"), g.localPagamento}};
    // value(i) gives an empty string past the end of the list: with three lines given,
    // LINHA_INSTRUCAO_4 to 8 are stored empty.
    for (int i = 0; i < 8; ++i)
        p.emplace_back(QStringLiteral("LINHA_INSTRUCAO_%1").arg(i + 1), g.linhas.value(i));

    const bool propria = !s.inTransaction();
    if (propria) s.begin();
    try {
        // The item is updated in place, replacing its earlier slip, while the other branch adds a
        // row and keeps the title's older slips.
        if (g.idSerasaPefinItem != 0) {
            p.emplace_back(QStringLiteral("LINHA_DIGITAVEL"), g.linhaDigitavel);
            p.emplace_back(QStringLiteral("ID_SERASA_PEFIN_ITEM"), g.idSerasaPefinItem);
            s.execute(QStringLiteral(
                          "UPDATE KARVO_FIN.SERASA_PEFIN_ITEM SET BOLETO_IMPRESSO = :BOLETO_IMPRESSO, NOME_ARQUIVO = :NOME_ARQUIVO, "
                          "LINHA_DIGITAVEL = :LINHA_DIGITAVEL, LINHA_INSTRUCAO_1 = :LINHA_INSTRUCAO_1, "
                          "LINHA_INSTRUCAO_2 = :LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3 = :LINHA_INSTRUCAO_3, "
                          "LINHA_INSTRUCAO_4 = :LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5 = :LINHA_INSTRUCAO_5, "
                          "LINHA_INSTRUCAO_6 = :LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7 = :LINHA_INSTRUCAO_7, "
                          "LINHA_INSTRUCAO_8 = :LINHA_INSTRUCAO_8, LOCAL_PAGAMENTO = :LOCAL_PAGAMENTO "
                          "WHERE ID_SERASA_PEFIN_ITEM = :ID_SERASA_PEFIN_ITEM"),
                      p);
        } else {
            // Position 2 is LOCAL_PAGAMENTO in the list built above; a parameter added before it
            // there would make this drop the wrong one.
            p.erase(p.begin() + 2);  // the slip row has no payment place
            p.emplace_back(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), g.titulo);
            p.emplace_back(QStringLiteral("ORIGEM"), g.origem);
            p.emplace_back(QStringLiteral("VALOR_BOLETO"), g.valor);
            p.emplace_back(QStringLiteral("MENSAGEM_COMPLETA"), g.mensagem.join(QLatin1Char('\n')));
            p.emplace_back(QStringLiteral("JUSTIFICATIVA"), g.justificativa);
            s.execute(QStringLiteral(
                          "INSERT INTO KARVO_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                          "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, "
                          "LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5, "
                          "LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8, MENSAGEM_COMPLETA, JUSTIFICATIVA) "
                          "VALUES (KARVO_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO, "
                          ":BOLETO_IMPRESSO, USER, SYSDATE, :ORIGEM, :VALOR_BOLETO, :LINHA_INSTRUCAO_1, :LINHA_INSTRUCAO_2, "
                          ":LINHA_INSTRUCAO_3, :LINHA_INSTRUCAO_4, :LINHA_INSTRUCAO_5, :LINHA_INSTRUCAO_6, "
                          ":LINHA_INSTRUCAO_7, :LINHA_INSTRUCAO_8, :MENSAGEM_COMPLETA, :JUSTIFICATIVA)"),
                      p);
            // In the same transaction as the insert, so the title never shows the typeable line of
            // a slip that was not stored.
            s.execute(QStringLiteral("UPDATE KARVO_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA "
                                     "WHERE SEQUENCIAL_TITULO_RECEBER = :SEQ"),
                      {{QStringLiteral("LINHA"), g.linhaDigitavel}, {QStringLiteral("SEQ"), g.titulo}});
        }
        if (propria) s.commit();
    } catch (...) {
        if (propria && s.inTransaction()) s.rollback();
        throw;
    }
}

}  // namespace receivables::slips
