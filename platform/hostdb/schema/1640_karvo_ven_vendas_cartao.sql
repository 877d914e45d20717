-- An order's card events at the payment checkout: the operation ('F' the
-- billing's), how long the pre-authorisation holds, the checkout's status
-- (1 pending, 2 paid, 3 denied, 4 expired, 5 cancelled, 6 not finished,
-- 7 authorised, others chargeback), the payment link and the reason given.
ALTER TABLE KARVO_VEN.HISTORICO_TRANSACAO_CARTAO ADD (
    OPERACAO                        VARCHAR2(1),
    VIGENCIA_AUTORIZACAO            DATE,
    STATUS                          NUMBER(2),
    LINK                            VARCHAR2(500),
    MOTIVO                          VARCHAR2(500)
);
