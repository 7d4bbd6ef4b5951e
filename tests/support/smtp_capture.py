"""aiosmtpd handler for the mail tests: every command and message is written to a folder.

Started by the tests as
    /usr/bin/python3 -m aiosmtpd -n -l 127.0.0.1:PORT -c smtp_capture.CaptureHandler FOLDER
Each accepted message becomes FOLDER/mail-N.json (envelope, raw text, decoded subject and body);
every MAIL FROM and RCPT TO is appended to FOLDER/commands.log. Recipients whose local part is
"refuse" are refused with 550.
"""

import base64
import email
import email.policy
import json
import os


class CaptureHandler:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    @classmethod
    def from_cli(cls, parser, *args):
        if len(args) != 1:
            parser.error("CaptureHandler needs the output folder")
        return cls(args[0])

    def _log(self, line):
        with open(os.path.join(self.folder, "commands.log"), "a", encoding="utf-8") as log:
            log.write(line + "\n")

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        self._log("MAIL FROM " + address)
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        self._log("RCPT TO " + address)
        if address.split("@")[0] == "refuse":
            return "550 no such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        message = email.message_from_bytes(raw, policy=email.policy.default)
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "subject": str(message["Subject"]),
            "from": str(message["From"]),
            "to": str(message["To"]),
            "date": str(message["Date"]),
            "message_id": str(message["Message-ID"]),
            "content_type": message.get_content_type(),
            "charset": message.get_content_charset(),
            "transfer_encoding": str(message["Content-Transfer-Encoding"]),
            "body_base64": base64.b64encode(message.get_payload(decode=True)).decode("ascii"),
            "raw_base64": base64.b64encode(raw).decode("ascii"),
            "defects": [str(d) for d in message.defects],
        }
        self.count += 1
        path = os.path.join(self.folder, "mail-%d.json" % self.count)
        with open(path + ".tmp", "w", encoding="utf-8") as out:
            json.dump(record, out)
        os.replace(path + ".tmp", path)
        return "250 Message accepted"


class QuitStallingHandler(CaptureHandler):
    """Captures like CaptureHandler, then leaves every QUIT unanswered for a minute."""

    async def handle_QUIT(self, server, session, envelope):
        import asyncio

        self._log("QUIT")
        await asyncio.sleep(60)
        return "221 Bye"


class SlowHandler(CaptureHandler):
    """Captures like CaptureHandler, answering each message only after two seconds."""

    async def handle_DATA(self, server, session, envelope):
        import asyncio

        await asyncio.sleep(2)
        return await super().handle_DATA(server, session, envelope)
