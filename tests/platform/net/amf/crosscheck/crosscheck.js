'use strict';
// Decodes and encodes AMF with the independent amf0-ts / amf3-ts codecs so
// that the C++ tests can compare our codec with theirs. Reads one JSON request
// on stdin and writes one JSON answer on stdout.
//
// Values travel as descriptions: null, booleans, numbers and strings as
// themselves; {"$undefined":true}; {"$number":"NaN"|"Infinity"|"-Infinity"};
// {"$date":ms}; {"$bytes":"hex"}; {"$array":[...]};
// {"$object":{"alias":"","members":[[key, value], ...]}}; and {"$ref":n} for
// the n-th container (array, object, bytes) met before, in depth-first order.
const { AMF3, Stream } = require('amf3-ts');
const { Deserializer: Amf3Deserializer } = require('amf3-ts/dist/core/deserializer');
const { Serializer: Amf3Serializer } = require('amf3-ts/dist/core/serializer');
const { AMF0 } = require('amf0-ts');

const classes = new Map();
function classFor(alias) {
  if (!classes.has(alias)) {
    const cls = { [alias.replace(/\W/g, '_')]: class {} }[alias.replace(/\W/g, '_')];
    AMF3.registerClassAlias(alias, cls);
    AMF0.registerClassAlias(alias, cls);
    classes.set(alias, cls);
  }
  return classes.get(alias);
}
function aliasOf(obj) {
  for (const [alias, cls] of classes) if (Object.getPrototypeOf(obj) === cls.prototype) return alias;
  return '';
}

function describe(value, seen = new Map()) {
  if (value === undefined) return { $undefined: true };
  if (value === null || typeof value === 'boolean' || typeof value === 'string') return value;
  if (typeof value === 'number') return Number.isFinite(value) ? value : { $number: String(value) };
  if (value instanceof Date) return { $date: value.getTime() };
  if (seen.has(value)) return { $ref: seen.get(value) };
  seen.set(value, seen.size);
  if (value instanceof Stream) return { $bytes: Buffer.from(value.data).toString('hex') };
  if (Array.isArray(value)) return { $array: Array.from(value, (v) => describe(v, seen)) };
  return {
    $object: {
      alias: aliasOf(value),
      members: Object.keys(value).map((k) => [k, describe(value[k], seen)]),
    },
  };
}

function build(desc, made = []) {
  if (desc === null || typeof desc !== 'object') return desc;
  if ('$undefined' in desc) return undefined;
  if ('$number' in desc) return Number(desc.$number);
  if ('$date' in desc) return new Date(desc.$date);
  if ('$ref' in desc) return made[desc.$ref];
  if ('$bytes' in desc) {
    const s = new Stream();
    made.push(s);
    for (const b of Buffer.from(desc.$bytes, 'hex')) s.writeUnsignedByte(b);
    return s;
  }
  if ('$array' in desc) {
    const a = [];
    made.push(a);
    for (const item of desc.$array) a.push(build(item, made));
    return a;
  }
  const o = desc.$object.alias ? new (classFor(desc.$object.alias))() : {};
  made.push(o);
  for (const [k, v] of desc.$object.members) o[k] = build(v, made);
  return o;
}

// AMF0 framing of a remoting envelope; values switched to AMF3 share one
// AMF3 context per body.
function readEnvelope(bytes) {
  const buf = Buffer.from(bytes);
  let pos = 0;
  const u16 = () => { const v = buf.readUInt16BE(pos); pos += 2; return v; };
  const utf = () => { const n = u16(); const s = buf.toString('utf8', pos, pos + n); pos += n; return s; };
  const value = () => {
    pos += 4; // length
    const stream = new Stream(Array.from(buf));
    const amf3 = new Amf3Deserializer({ stream, mapping: AMF3.mapping });
    const one = () => {
      if (buf[pos] === 0x11) {
        stream.position = pos + 1;
        const v = amf3.deserialize();
        pos = stream.position;
        return v;
      }
      if (buf[pos] === 0x0a) {
        const n = buf.readUInt32BE(pos + 1);
        pos += 5;
        const items = [];
        for (let i = 0; i < n; i++) items.push(one());
        return items;
      }
      const [used, v] = AMF0.parse(new Uint8Array(buf), pos);
      pos += used;
      return v;
    };
    return describe(one());
  };
  const envelope = { version: u16(), headers: [], messages: [] };
  for (let n = u16(); n > 0; n--) {
    const name = utf();
    const mustUnderstand = buf[pos++] !== 0;
    envelope.headers.push({ name, mustUnderstand, value: value() });
  }
  for (let n = u16(); n > 0; n--) envelope.messages.push({ target: utf(), response: utf(), body: value() });
  if (pos !== buf.length) throw new Error('trailing bytes');
  return envelope;
}

function writeEnvelope(env) {
  const parts = [];
  const u16 = (v) => { const b = Buffer.alloc(2); b.writeUInt16BE(v); parts.push(b); };
  const utf = (s) => { const b = Buffer.from(s, 'utf8'); u16(b.length); parts.push(b); };
  u16(env.version);
  u16(0);
  u16(env.messages.length);
  for (const m of env.messages) {
    utf(m.target);
    utf(m.response);
    const body = m.amf === 'amf0'
      ? Buffer.from(AMF0.stringify(build(m.body)))
      : Buffer.concat([Buffer.from([0x11]), Buffer.from(AMF3.stringify(build(m.body)))]);
    const len = Buffer.alloc(4);
    len.writeUInt32BE(body.length);
    parts.push(len, body);
  }
  return Buffer.concat(parts);
}

function run(request) {
  for (const alias of request.aliases || []) classFor(alias);
  const attempt = (f) => { try { return f(); } catch (e) { return { error: String(e.message || e) }; } };
  return {
    decoded: (request.decode || []).map((item) => attempt(() => {
      const bytes = Array.from(Buffer.from(item.hex, 'hex'));
      return item.kind === 'envelope' ? readEnvelope(bytes) : describe(AMF3.parse(bytes));
    })),
    encoded: (request.encode || []).map((item) => attempt(() => {
      if (item.kind === 'envelope') return writeEnvelope(item.envelope).toString('hex');
      const bytes = item.kind === 'amf0' ? AMF0.stringify(build(item.value)) : AMF3.stringify(build(item.value));
      return Buffer.from(bytes).toString('hex');
    })),
  };
}

let input = '';
process.stdin.on('data', (c) => { input += c; });
process.stdin.on('end', () => { process.stdout.write(JSON.stringify(run(JSON.parse(input)))); });
