#!/usr/bin/env python3
"""Fills each unfinished entry of a .ts file with the finished translation its English text has
in another context of the same file (a text is translated the same wherever it appears), and
lists what it filled. Entries whose text has no finished translation anywhere stay unfinished."""
import sys
import xml.etree.ElementTree as ET


def key(message):
    return message.findtext('source'), message.get('numerus') == 'yes'


def finished(translation):
    return translation.get('type') not in ('unfinished',) and (
        (translation.text or '').strip() or any(form.text for form in translation))


def main(path):
    tree = ET.parse(path)
    messages = [(context.findtext('name'), message)
                for context in tree.getroot().iter('context')
                for message in context.iter('message')]
    known = {}
    for _, message in messages:
        translation = message.find('translation')
        if translation is not None and finished(translation):
            known.setdefault(key(message), translation)
    filled = 0
    for context, message in messages:
        translation = message.find('translation')
        if translation is None or translation.get('type') != 'unfinished':
            continue
        source = known.get(key(message))
        if source is None:
            continue
        message.remove(translation)
        copy = ET.fromstring(ET.tostring(source))
        copy.attrib.pop('type', None)
        message.append(copy)
        print(f'{path}: {context}: carried "{key(message)[0]}"')
        filled += 1
    if filled:
        with open(path, 'wb') as out:
            out.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
            tree.write(out, encoding='utf-8')


if __name__ == '__main__':
    main(sys.argv[1])
