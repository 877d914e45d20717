/*
 * Drives serial::Porta through a pseudo-terminal: bytes written with Pty::envia arrive at the port
 * opened under the terminal's name, and each complete packet comes out through AoReceber. The
 * callback is set before Abre, and reception needs a running event loop, hence the timed waits
 * before packets are compared. Packets end at CR LF by default, or lie between Configuracao's
 * inicio and fim when these are set. Refused settings and a missing device must leave the port
 * closed.
 */
#include "serial/porta_serial.h"
#include "tests/support/pty_pair.h"

#include <QSignalSpy>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace {

using karvo_test::Pty;

TEST(PortaSerial, PacketsEndAtCrLfAcrossWrites) {
    Pty pty;
    ASSERT_FALSE(pty.nome().isEmpty());
    serial::Porta porta;
    QStringList pacotes;
    porta.AoReceber = [&](const QString& p) { pacotes << p; };
    serial::Configuracao c;
    c.porta = pty.nome();
    c.fluxo = serial::Fluxo::Nenhum;
    ASSERT_TRUE(porta.Abre(c)) << porta.Erro().toStdString();
    EXPECT_TRUE(porta.Conectada());
    // Write boundaries and packet boundaries differ on purpose: "23790000" + "1" makes the first
    // packet, and "8467" waits for the CR LF of the third write.
    pty.envia("23790000");
    pty.envia("1\r\n8467");
    pty.envia("\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(pacotes.size(), 2, 3000);
    EXPECT_EQ(pacotes, (QStringList{"237900001", "8467"}));
    porta.Fecha();
    EXPECT_FALSE(porta.Conectada());
}

TEST(PortaSerial, SettingsTheSystemLacksAndMissingPortsFail) {
    Pty pty;
    serial::Porta porta;
    serial::Configuracao c;
    c.porta = pty.nome();
    // One and a half stop bits is the setting that must be refused; the same configuration opens
    // further down once this is 2.
    c.bitsParada = 1.5;
    EXPECT_FALSE(porta.Abre(c));
    EXPECT_FALSE(porta.Conectada());
    EXPECT_FALSE(porta.Erro().isEmpty());

    // A pseudo-terminal keeps no parity: the other settings are what it can show.
    c.bitsParada = 2;
    c.velocidade = 19200;
    c.fluxo = serial::Fluxo::Software;
    EXPECT_TRUE(porta.Abre(c)) << porta.Erro().toStdString();

    c.porta = "/dev/karvo-no-such-port";
    // The port is still open from the call before. Abre gives that connection up first, so a
    // failed second opening leaves nothing connected.
    EXPECT_FALSE(porta.Abre(c));
    EXPECT_FALSE(porta.Conectada()) << "the port opened before is closed";
}


// Packets framed by a start and an end string, as the cheque reader sends
// them: each case is written in pieces and must give exactly these packets.
TEST(PortaSerial, PacketsBetweenStartAndEnd) {
    struct Caso {
        const char* nome;
        std::vector<QByteArray> escritas;
        QStringList pacotes;
    };
    // Two bytes each, so that a mark can itself be cut in half between two writes.
    const QByteArray stx("\x02<"), etx(":\x03");
    // A new start drops an unfinished packet: "44" never gets its end, so only "55" is delivered.
    // Likewise "66" has an end but no start and is skipped.
    const std::vector<Caso> casos = {
        {"split across writes", {stx + "1234", "5678" + etx.left(1), etx.mid(1)}, {"12345678"}},
        {"two in one write", {stx + "11" + etx + stx + "22" + etx}, {"11", "22"}},
        {"noise before the start", {"lixo\r\n" + stx.left(1), stx.mid(1) + "33" + etx}, {"33"}},
        {"a packet without its end", {stx + "44", stx + "55" + etx}, {"55"}},
        {"an end without a start", {"66" + etx, stx + "77" + etx}, {"77"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Pty pty;
        serial::Porta porta;
        QStringList pacotes;
        porta.AoReceber = [&](const QString& p) { pacotes << p; };
        serial::Configuracao c;
        c.porta = pty.nome();
        c.fluxo = serial::Fluxo::Nenhum;
        c.inicio = stx;
        c.fim = etx;
        ASSERT_TRUE(porta.Abre(c)) << porta.Erro().toStdString();
        for (const QByteArray& e : caso.escritas) {
            pty.envia(e);
            // Gives the port a chance to read each piece by itself; without it the writes could
            // pile up and arrive as one.
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(pacotes.size(), caso.pacotes.size(), 3000);
        EXPECT_EQ(pacotes, caso.pacotes);
    }
}

}  // namespace
