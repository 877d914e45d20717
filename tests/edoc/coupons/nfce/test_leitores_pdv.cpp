/*
 * Feeds literal manager replies to the text readers and compares the records they return field by
 * field; neither a manager nor a database takes part. Status replies are cut at markers such as
 * MODOATUAL=, while coupon replies are split by a delimiter the caller passes. The contingency
 * cases run the same delimited layout through processarRetornoNFCe, which adjusts situation, code
 * and description by emission mode. The situation's wording comes from a callback, stubbed here to
 * put the letter in angle brackets, so a test can tell looked-up text from text the reader sets
 * itself.
 */
#include "edoc/coupons/nfce/leitores_pdv.h"
#include "edoc/shared/substituicao_caracteres.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace edoc::pdv;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The situation letter's words, as the point-of-sale function gives them.
QString descricao(const QString& s) { return "<" + s + ">"; }

// A whole reply carries NORMAL= twice: the first closes the current mode, the second, after SCAN=,
// opens the authority's situation. The short cases show what is left when a marker is absent.
TEST(StatusPdv, NfceReplyIsCutByItsMarkers) {
    struct Caso {
        const char* nome;
        const char* retorno;
        // Modo of the status passed in. Where a mode is recognised it differs from the expected
        // one (3 before, 0 after for Normal), so a value merely carried over would fail; where
        // none is recognised the two are equal.
        int modoAntes;
        // Read only up to MODOATUAL, without the separator before it: "Produção;MODOATUAL=" gives
        // "Produção", but "AMBIENTE=Homologação|" with no MODOATUAL gives an empty text.
        const char* ambiente;
        int modo;
        const char* scan;
        const char* sefaz;
    } casos[] = {
        {"whole", "[Status]\r\nAMBIENTE=Homologação|\r\nMODOATUAL=Normal|\r\nNORMAL=\r\nSCAN=\r\n   Desativado|\r\n"
                  "NORMAL=\r\n   107 - Servico em Operacao|\r\n[Estatística]\r\nEnviadas=0",
         3, "Homologação", 0, "Desativado", "107 - Servico em Operacao"},
        {"FSDA", "AMBIENTE=Produção;MODOATUAL=FSDA|NORMAL=", 0, "Produção", 1, "", ""},
        {"FS", "AMBIENTE=P MODOATUAL=FS NORMAL=", 0, "P", 1, "", ""},
        {"DPEC", "AMBIENTE=P MODOATUAL=DPEC NORMAL=", 0, "P", 2, "", ""},
        {"SCAN", "AMBIENTE=P MODOATUAL=SCAN NORMAL=", 0, "P", 3, "", ""},
        {"SVCAN keeps the mode", "AMBIENTE=P MODOATUAL=SVCAN NORMAL=", 2, "P", 2, "", ""},
        {"case counts", "AMBIENTE=P MODOATUAL=normal NORMAL=", 2, "P", 2, "", ""},
        {"no NORMAL= after the mode", "AMBIENTE=P MODOATUAL=Normal", 3, "P", 3, "", ""},
        {"no MODOATUAL", "AMBIENTE=Homologação|", 1, "", 1, "", ""},
        {"nothing", "", 1, "", 1, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TStatusNFCe antes;
        antes.Modo = c.modoAntes;
        const TStatusNFCe s = ValidarStatusNFCe(u8(c.retorno), antes);
        EXPECT_EQ(s.Ambiente, u8(c.ambiente));
        EXPECT_EQ(s.Modo, c.modo);
        EXPECT_EQ(s.SitScan, u8(c.scan));
        EXPECT_EQ(s.SitSefaz, u8(c.sefaz));
    }
}

// The NF-e reader knows more modes than the NFC-e one: SVCAN gives 4 here, while the other reader
// leaves the earlier mode in place.
TEST(StatusPdv, NfeReplyHasItsOwnModesAndCuts) {
    // %1 takes each mode in turn. The "Situacao:" label and the spaces after it must not reach
    // SitScan or SitSefaz.
    const char* corpo = "[Status]\r\nAMBIENTE=Homologação|\r\nMODOATUAL=%1|\r\nSCAN=\r\nSituacao:   Desativado|\r\n"
                        "NORMAL=\r\nSituacao:   107 - Servico em Operacao|\r\n[Estatística]";
    const struct {
        const char* modo;
        int esperado;
    } modos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"DPEC", 2}, {"SCAN", 3},
                 {"SVCAN", 4},  {"EPEC", 4}, {"SVCRS", 5}, {"SVC", 7}};
    for (const auto& m : modos) {
        SCOPED_TRACE(m.modo);
        TStatusNFCe antes;
        // 7 is the expected result of the "SVC" row alone, so that row proves an unknown mode
        // keeps the earlier value and the others prove a real mapping.
        antes.Modo = 7;
        const TStatusNFCe s = ValidarStatusNFeParametros(u8(corpo).arg(m.modo), antes);
        EXPECT_EQ(s.Modo, m.esperado);
        EXPECT_EQ(s.Ambiente, u8("Homologação"));
        EXPECT_EQ(s.SitScan, "Desativado");
        EXPECT_EQ(s.SitSefaz, "107 - Servico em Operacao");
    }
    EXPECT_EQ(ValidarStatusNFeParametros("AMBIENTE=Homologação").Ambiente, "");
}

// The fifth field gives the situation, but some descriptions override it. REJEITADA with "CNPJ
// invalido" gives D, whereas REJEITADA with "duplicidade de NF-e" gives P. A null description
// gives P when the situation is empty and leaves A and G alone. A word with no letter of its own,
// such as REGISTRADA, passes through unchanged.
TEST(ConsultaCupom, FieldsSituationsAndDescriptionRules) {
    const struct {
        const char* nome;
        const char* retorno;
        const char* situacao;
    } casos[] = {
        {"autorizada any case", "1|K|100|Autorizado o uso|autorizada|||||", "A"},
        {"cancelada", "1|K|101|Cancelamento homologado|CANCELADA|||||", "C"},
        {"denegada", "1|K|302|Uso denegado|Denegada|||||", "G"},
        {"rejeitada", "1|K|539|Rejeicao: CNPJ invalido|REJEITADA|||||", "D"},
        {"inutilizada", "1|K|102|Inutilizado|INUTILIZADA|||||", "D"},
        {"duplicidade keeps it in processing", "1|K|204|Rejeicao: duplicidade de NF-e|REJEITADA|||||", "P"},
        {"existe nfe ja autorizado", "1|K|1|Existe NFe Ja Autorizado com essa numeracao|REJEITADA|||||", "P"},
        {"accented nao consta", "1|K|217|NF-e não consta na base de dados da SEFAZ|REJEITADA|||||", "P"},
        {"timed out", "1|K||Operation timed out|ENVIADA|||||", "P"},
        {"NULL turns an empty situation into P", "1|K||null||||||", "P"},
        {"NULL keeps A", "1|K|100|Null|AUTORIZADA|||||", "A"},
        {"NULL keeps G", "1|K|302|NULL|DENEGADA|||||", "G"},
        {"registrada stays", "1|K|||REGISTRADA|||||", "REGISTRADA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const TRetornoManager r = lerRetornoConsultaCupom(u8(c.retorno), "|", 7, descricao);
        EXPECT_EQ(r.situacao, u8(c.situacao));
        // The lookup gets the final letter, after the description rules: the duplicate row expects
        // "<P>", not "<D>".
        EXPECT_EQ(r.descricaoSituacao, "<" + u8(c.situacao) + ">");
        EXPECT_EQ(r.id_documento, 7);
    }

    // Thirteen fields in order, with "#" to show the delimiter is the caller's. The check digit is
    // no field of its own: it is the key's last character, so "5126123" gives "3".
    const TRetornoManager r = lerRetornoConsultaCupom(
        "P1#5126123#100#Autorizado#AUTORIZADA#1#a@b.c#dtc#10/02/2027 10:00:00#1203#1#PC#<nfeProc/>", "#", 9, descricao);
    EXPECT_EQ(r.protocolo, "P1");
    EXPECT_EQ(r.chaveAcesso, "5126123");
    EXPECT_EQ(r.digitoChaveAcesso, "3");
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.eMailEnviado, "1");
    EXPECT_EQ(r.destinatariosEmail, "a@b.c");
    EXPECT_EQ(r.dataCancelamento, "dtc");
    EXPECT_EQ(r.dataAutorizacao, "10/02/2027 10:00:00");
    EXPECT_EQ(r.numero_documento, "1203");
    EXPECT_EQ(r.serie_documento, "1");
    EXPECT_EQ(r.protocoloCancelamento, "PC");
    EXPECT_EQ(r.xmlDestinatario, "<nfeProc/>");

    // Short replies: later fields empty; with no delimiter after field 10 the
    // rest goes to 11, 12 and 13 alike; an empty key has no check digit.
    const TRetornoManager curto = lerRetornoConsultaCupom("P1||100|", "|", 1, descricao);
    EXPECT_EQ(curto.digitoChaveAcesso, "");
    EXPECT_EQ(curto.descricaoRetorno, "");
    // The letters a to j use up the first ten fields, which leaves "fim" as an undelimited rest.
    const TRetornoManager resto = lerRetornoConsultaCupom("a|b|c|d|e|f|g|h|i|j|fim", "|", 1, descricao);
    EXPECT_EQ(resto.serie_documento, "fim");
    EXPECT_EQ(resto.protocoloCancelamento, "fim");
    EXPECT_EQ(resto.xmlDestinatario, "fim");
}

// An exception from the lookup must not lose the reply already read: the situation stays A, and
// the error text goes to the warning callback behind a fixed prefix.
TEST(ConsultaCupom, AFailingDescriptionWarnsAndLeavesItEmpty) {
    QString aviso;
    const TRetornoManager r = lerRetornoConsultaCupom(
        "1|K|100|ok|AUTORIZADA|", "|", 1, [](const QString&) -> QString { throw std::runtime_error("ORA-00942: falta"); },
        [&](const QString& a) { aviso = a; });
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoSituacao, "");
    EXPECT_EQ(aviso, u8("Ocorreu o seguinte erro ao buscar a situação da NFCe:ORA-00942: falta"));
}

TEST(ConsultaCupom, CdataWrapperAndAuthorisationTexts) {
    // The escaped backslash is a single one in the text, so the reader strips a literal
    // \linedelimiter before the closing brackets, not a line break.
    EXPECT_EQ(removerCDATA(QString("<![CDATA[<nfeProc><a/></nfeProc>\\linedelimiter]]>")), "<nfeProc><a/></nfeProc>");
    EXPECT_EQ(removerCDATA(QString("<![cdata[<x/>]]>")), "<x/>");
    EXPECT_EQ(removerCDATA(QString("<x/>")), "<x/>");
    // The byte overload must leave the content undecoded: a lone 0xE7 is not valid UTF-8 and would
    // be lost in a round trip through text.
    EXPECT_EQ(removerCDATA(QByteArray("<![CDATA[<x>\xe7</x>\\linedelimiter]]>")), QByteArray("<x>\xe7</x>"));

    TRetornoManager r;
    r.codigoRetorno = "150";
    EXPECT_EQ(textoAutorizacao(r, false), u8("Autorizado o uso da NFCe, Autorização Fora Do Prazo"));
    // The flag selects the NF-e wording, which stays the same even for code 150; only the NFC-e
    // text adds the late-authorisation note.
    EXPECT_EQ(textoAutorizacao(r, true), "Autorizado o uso da NFe");
    r.codigoRetorno = "100";
    EXPECT_EQ(textoAutorizacao(r, false), "Autorizado o uso da NFCe");
}

// Each mode has its own test for contingency. FS-DA needs the sixth field, whose 999 replaces code
// 5; when it is empty, the code stays 5 and nothing is marked. DPEC depends on the description:
// "DPEC recebido" counts, "DPEC aceito" does not. NORMAL leaves the reply as read, even when its
// description says "registrada".
TEST(RetornoContingencia, ModesAdjustTheReadReply) {
    const struct {
        const char* modo;
        const char* retorno;
        const char* situacao;
        const char* codigo;
        // True when the reply is marked as contingency: its description is replaced and the
        // emission form filled with the mode as given.
        bool contingencia;
    } casos[] = {
        {"OFFLINE", "1|K|100|nota registrada|REGISTRADA|", "R", "100", true},
        {"FSDA", "1|K|100|x|REGISTRADA|", "REGISTRADA", "100", true},
        {"FSDA", "1|K|100|x|AUTORIZADA|", "P", "100", true},
        {"Contingencia Offline", "1|K|1|x||", "P", "1", true},
        {"FS-DA", "1|K|5|x|REGISTRADA|999", "REGISTRADA", "999", true},
        {"FS-DA", "1|K|5|x|REGISTRADA|", "REGISTRADA", "5", false},
        {"DPEC", "1|K|124|DPEC recebido|AUTORIZADA|", "A", "124", true},
        {"DPEC", "1|K|124|DPEC aceito|AUTORIZADA|", "A", "124", false},
        {"NORMAL", "1|K|100|registrada|AUTORIZADA|", "A", "100", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.retorno);
        const TRetornoManager r = processarRetornoNFCe(u8(c.retorno), "|", 3, false, u8(c.modo), descricao);
        EXPECT_EQ(r.situacao, u8(c.situacao));
        EXPECT_EQ(r.codigoRetorno, u8(c.codigo));
        EXPECT_EQ(r.id_documento, 3);
        if (c.contingencia) {
            EXPECT_EQ(r.descricaoRetorno, u8("NFCe emitida em Contingência ") + u8(c.modo));
            EXPECT_EQ(r.descricaoFormaEmissao, u8(c.modo));
        } else {
            EXPECT_EQ(r.descricaoFormaEmissao, "");
        }
    }
    // A registered OFFLINE coupon gets fixed wording; the lookup stub would have given "<R>".
    EXPECT_EQ(processarRetornoNFCe("1|K|100|registrada|REGISTRADA|", "|", 1, true, "OFFLINE", descricao).descricaoSituacao,
              u8("Em Digitação"));
    EXPECT_EQ(processarRetornoNFCe("1|K|1|x||", "|", 1, true, "FSDA", descricao).descricaoRetorno,
              u8("NFe emitida em Contingência FSDA"));
}

TEST(TextosPdv, ReasonsModesAndPlainLetters) {
    QStringList combo{"já havia"};
    // The reasons are appended, so entries already in the list stay. Pieces are trimmed and blank
    // ones dropped: six pieces around five semicolons leave three reasons.
    combo << motivosContingencia(u8("Falha de comunicação;; Sem internet ;  ;Energia;"));
    EXPECT_EQ(combo, QStringList({u8("já havia"), u8("Falha de comunicação"), "Sem internet", "Energia"}));
    EXPECT_TRUE(motivosContingencia("  ").isEmpty());

    EXPECT_EQ(modoManagerNFCe("1"), "1");
    EXPECT_EQ(modoManagerNFCe("5"), "FSDA");
    // Form 9 becomes mode "10", and a form without a mode, such as 4, gives an empty text.
    EXPECT_EQ(modoManagerNFCe("9"), "10");
    EXPECT_EQ(modoManagerNFCe("4"), "");
    EXPECT_EQ(modoManagerNFe("FS-DA"), "FSDA");
    // Only the exact spelling "FS-DA" is rewritten; any other text tried here comes back as it
    // was.
    EXPECT_EQ(modoManagerNFe("fs-da"), "fs-da");
    EXPECT_EQ(modoManagerNFe("SVCAN"), "SVCAN");

    EXPECT_EQ(edoc::ReplaceCaracteres(u8("Ação Çé ÍÓÚ àèìòù âêîôû ãõ ËÜ ëü nº 1ª")),
              u8("Acao Ce IOU aeiou aeiou ao eu ëü n. 1."));
}

}  // namespace
