-- A rejected RPS whose key the city hall did not return.
INSERT INTO TspdNFSe (nrps, nnota, nprotocolo, dtautorizacao, codverificacao, situacao)
VALUES ('16001', NULL, NULL, NULL, NULL, 'REJEITADA');
